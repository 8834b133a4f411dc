// One update pass of the object manager (collisions, then every object's update) for levels of 500, 2,000
// and 8,000 objects, 100 of them in view and touching; prints the median microseconds per pass. Also the
// same pass over real monsters of the insect and piratic worlds on a tile map, over 20,000 bonuses stacked
// on one spot beside a hero, and the deletion of a whole level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/common/property_block.h"
#include "base/qv/game/collisions.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "bench/median_reporter.h"

namespace {

constexpr int kLevelWidth = 640;
constexpr int kLevelHeight = 4000;
constexpr int kInView = 100;
const GameRect kView = {0, 1800, 640, 2213};

bool ReadView(GameRect* view) {
  *view = kView;
  return true;
}

// Paces back and forth over a few pixels and reads its contacts, as the real classes do each step.
class Walker : public GameObject {
 public:
  Walker() : GameObject(EmptyPropertyBlock()) {}
  bool Update() override {
    prev_x = x;
    prev_y = y;
    x += (dir == 1 ? -speed : speed) * FrameStep;
    if (x < home - 8) dir = 2;
    if (x > home + 8) dir = 1;
    for (GameObject* other : contacts) touched += other->vital_status == VITAL_ACTIVE;
    return true;
  }
  bool Draw() override { return true; }
  bool Hit() override { return true; }

  float home = 0;
  int touched = 0;
};

// The kinds that meet most often in play, in turn.
const GoType kKinds[] = {GO_HERO, GO_MONSTER, GO_BONUS, GO_MONSTER, GO_STAR, GO_PROTECTIVE_BALL, GO_STAR_FIRE};

void MakeLevel(int count) {
  DeleteAllObjects();
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> across(0, kLevelWidth);
  std::uniform_real_distribution<float> inView(kView.top, kView.bottom);
  // Outside the view grown by 200 pixels, above or below it.
  std::uniform_real_distribution<float> above(0, kView.top - 201);
  std::uniform_real_distribution<float> below(kView.bottom + 201, kLevelHeight);
  for (int i = 0; i < count; ++i) {
    Walker* walker = new Walker();
    walker->go_type = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
    walker->vital_status = VITAL_ACTIVE;
    walker->x = walker->home = across(random);
    walker->y = i < kInView ? inView(random) : (i % 2 ? above(random) : below(random));
    walker->dir = 1 + i % 2;
  }
}

void UpdatePass(benchmark::State& state) {
  SetViewRectReader(ReadView);
  MakeLevel(static_cast<int>(state.range(0)));
  UpdateAllObjects(0.016f);  // the first pass sizes the collision list and the contacts
  for (auto _ : state) benchmark::DoNotOptimize(UpdateAllObjects(0.016f));
  size_t contacts = 0;
  for (GameObject* object : ObjectList) contacts += object->contacts.Size();
  state.counters["contacts"] = static_cast<double>(contacts);
  DeleteAllObjects();
}
BENCHMARK(UpdatePass)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// The walkers and shooters of the first two worlds, in turn: they walk, turn, jump, throw and fire on the map.
const char* const kMonsterTypes[] = {"cpillar", "evil_cpillar", "monster", "spider", "bear",
                                     "mouse",   "gun",          "cpillar", "mouse",  "fort"};

// A 20 x 125 map (640 x 4000 pixels) with a floor under every fourth row and a wall at each end.
MiniString MonsterLevelText() {
  std::string text = "[\ninsect\n#\n";
  for (int row = 0; row < kLevelHeight / 32; ++row)
    text += row % 4 == 3 ? std::string(20, '{') + "\n" : "{" + std::string(18, '.') + "{\n";
  return MiniString((text + "#\n]\n").c_str());
}

void MakeMonsterLevel(int count) {
  DeleteAllObjects();
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> across(2, 17);
  for (int i = 0; i < count; ++i) {
    // Standing on a floor: in view for the first ones, above or below it for the rest.
    int floor = i < kInView ? 57 + 4 * (i % 3) : (i % 2 ? 3 + 4 * (i % 13) : 75 + 4 * (i % 12));
    std::string block = std::string(kMonsterTypes[i % 10]) + "\nx=" + std::to_string(across(random)) +
                        "\ny=" + std::to_string(floor - 1) + "\n";
    GameObject* monster = CreateObject(kMonsterTypes[i % 10], PropertyBlock(MiniString(block.c_str())));
    monster->vital_status = VITAL_ACTIVE;
  }
}

void MonsterUpdatePass(benchmark::State& state) {
  InitObjectTypes();
  GameImpl* game = GetGameImpl();
  Platform* map = new Platform(MonsterLevelText());
  game->platform = map;
  // The running game installs its own view reader when it is made.
  SetViewRectReader(ReadView);
  GameClock = LevelStartTime = 0;
  MakeMonsterLevel(static_cast<int>(state.range(0)));
  UpdateAllObjects(0.016f);
  for (auto _ : state) {
    GameClock += 0.016f;
    benchmark::DoNotOptimize(UpdateAllObjects(0.016f));
  }
  state.counters["objects"] = static_cast<double>(ObjectList.Size());
  DeleteAllObjects();
  game->platform = nullptr;
  delete map;
}
BENCHMARK(MonsterUpdatePass)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Repetitions(9);

Walker* StandingStill(GoType kind, float atX, float atY) {
  Walker* walker = new Walker();
  walker->go_type = kind;
  walker->vital_status = VITAL_ACTIVE;
  walker->speed = 0;
  walker->x = walker->home = atX;
  walker->y = atY;
  return walker;
}

// Bonuses stacked on one spot share one height, so the sweep's height cut-off never ends a scan; only the
// hero beside the stack (in reach of the cut-off, out of reach of the circles) has a test with them.
void StackedBonusPass(benchmark::State& state) {
  SetViewRectReader(ReadView);
  DeleteAllObjects();
  for (int i = 0; i < state.range(0); ++i) StandingStill(GO_BONUS, 320, 2000);
  StandingStill(GO_HERO, 100, 2100);
  UpdateAllObjects(0.016f);
  for (auto _ : state) benchmark::DoNotOptimize(UpdateAllObjects(0.016f));
  DeleteAllObjects();
}
BENCHMARK(StackedBonusPass)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Deleting a whole level, as every level change does.
void DeleteLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MakeLevel(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    DeleteAllObjects();
  }
}
BENCHMARK(DeleteLevel)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* size : {"2000", "8000"}) {
    std::string key = std::string("DeleteLevel/") + size;
    if (reporter.Has(key)) printf("delete-level-us-%s %.2f\n", size, reporter.Time(key));
  }
  for (const char* size : {"500", "2000"}) {
    std::string key = std::string("MonsterUpdatePass/") + size;
    if (reporter.Has(key)) printf("monster-update-us-%s %.2f\n", size, reporter.Time(key));
  }
  if (reporter.Has("StackedBonusPass/20000"))
    printf("stacked-bonus-ms-20000 %.3f\n", reporter.Time("StackedBonusPass/20000"));
  for (const char* size : {"500", "8000", "2000"}) {
    std::string key = std::string("UpdatePass/") + size;
    if (reporter.Has(key)) printf("update-us-%s %.2f\n", size, reporter.Time(key));
  }
  return 0;
}

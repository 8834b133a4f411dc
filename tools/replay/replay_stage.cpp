// The program's pass for the running game: keys first, then the clock's step, the game's step, the picture and
// the frame timer's tick, with the frame times a scripted run has (its virtual clock starts at kFirstTick and
// moves 16 ms a pass).
#include "tools/replay/replay_stage.h"

#include <algorithm>
#include <cstdlib>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/frame_timer.h"
#include "base/framework/util.h"
#include "base/platform/audio.h"
#include "base/platform/clock.h"
#include "base/platform/files.h"
#include "base/platform/input_messages.h"
#include "base/platform/message_queue.h"
#include "base/platform/video.h"
#include "base/platform/window.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

#include <unistd.h>

namespace {

constexpr uint32_t kPassMs = 16;

platform::WindowHandle stageWindow = nullptr;

platform::MessageResult Procedure(platform::WindowHandle window, uint32_t message, platform::MessageParam wParam,
                                  platform::MessageLong lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

bool ReplayStage::Install(const std::string& folder, const std::string& dataDir, const std::string& level,
                          std::string& error) {
  std::string command = "mkdir -p " + Quoted(folder + "/data/levels") + " " + Quoted(folder + "/data/save") +
                        " && for d in " + Quoted(dataDir) +
                        "/*; do case \"$d\" in */levels|*/save) ;; *) ln -sfn \"$d\" " + Quoted(folder + "/data/") +
                        " ;; esac; done && rm -f " + Quoted(folder + "/data/levels") + "/* && cp " +
                        Quoted(dataDir + "/levels/" + level) + " " + Quoted(folder + "/data/levels/");
  if (system(command.c_str()) != 0) {
    error = "the install folder " + folder + " could not be made with level " + level;
    return false;
  }
  if (chdir(folder.c_str()) != 0) {
    error = "cannot change to " + folder;
    return false;
  }
  std::string program = folder + "/toffeeden";
  for (char& c : program)
    if (c == '/') c = '\\';
  platform::OverrideModuleFileName(program.c_str());
  return true;
}

bool ReplayStage::Open(std::string& error) {
  platform::UseNoSoundCard();
  platform::UseVirtualClock(platform::kFirstTick, 0);
  InitObjectTypes();
  GetGraph()->SetUtil(GetUtil());
  if (!stageWindow && platform::RegisterWindowClass("replay", Procedure))
    stageWindow = platform::OpenWindow(0, "replay", "replay", platform::WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
  if (stageWindow) platform::ShowWindow(stageWindow);
  display = stageWindow ? GetGraph()->CreateDisplay(stageWindow, 640, 480, false, 16) : nullptr;
  if (!display) {
    error = "no display: " + platform::VideoError();
    return false;
  }
  display->SetViewRect(nullptr);
  // The program hides its drawn cursor while the game plays.
  display->SetCursorVisible(false);
  game = GetGameImpl();
  game->SetUtil(GetUtil());
  if (!game->SetGraph(GetGraph())) {
    error = "the game has no graph";
    return false;
  }
  return true;
}

bool ReplayStage::Begin(const Replay& replay) {
  // The frame timer as the pass of the hero key finds it: its last tick came at the end of the pass before.
  pass = replay.newGamePass;
  platform::UseVirtualClock(platform::kFirstTick + kPassMs * static_cast<uint32_t>(pass - 1), replay.seed);
  GetFrameTimer()->Tick();
  platform::AdvanceVirtualClock(kPassMs);
  GetFrameTimer()->Tick();
  const int heroKey = replay.hero == "boy" ? 'Y' : 'N';
  Key(heroKey, true);
  game->SetHeroType(replay.hero == "boy" ? 0 : 1);
  if (!game->NewGame()) return false;
  Frame(true);
  Key(heroKey, false);
  goal = false;
  taken = 0;
  lastBonuses.clear();
  lastScore = game->score;
  lastPowerUps = PowerUps();
  lastLives = Lives();
  Observe();
  return game->state == GS_LOADING || game->state == GS_PLAY;
}

void ReplayStage::Key(int key, bool down) {
  platform::DispatchMessage(platform::KeyMessage(stageWindow, key, down, false, false));
}

void ReplayStage::Pass(bool draw) {
  ++pass;
  Frame(draw);
}

void ReplayStage::Frame(bool draw) {
  platform::AdvanceVirtualClock(kPassMs);
  tGTTimer* timer = GetFrameTimer();
  // At 16 ms a pass the program makes one game step of the whole frame time.
  if (!game->IsGameOver()) {
    game->OnFrame(0);
    game->Update(timer->currentTime - timer->previousTime, timer->currentTime);
  }
  if (draw) Present();
  timer->Tick();
  Observe();
}

// A bonus counts as taken when it is gone in a pass that raised the score, a power-up count or the lives, or
// changed the hero's mode or speed; one that falls out of the level or ends its time does none of that.
void ReplayStage::Observe() {
  // What goes with the level once the goal is reached, or when the game ends, was not taken.
  const bool playing = !goal && (game->state == GS_PLAY || game->state == GS_FLOOD || game->state == GS_GOAL);
  goal = goal || GoalReached();
  const int score = game->score, powers = PowerUps(), lives = Lives();
  Hero* hero = TheHero();
  const int mode = hero ? hero->mode : 0;
  const float speed = hero ? hero->speed : 0;
  const bool gained =
      score > lastScore || powers > lastPowerUps || lives > lastLives || mode != lastMode || speed != lastSpeed;
  // Two lists swapped each pass, so a pass allocates nothing once they have grown.
  bonuses.clear();
  for (GameObject* object : ObjectList)
    if (dynamic_cast<Bonus*>(object)) bonuses.push_back(object->go_id);
  if (gained && playing && hero)
    for (uint32_t id : lastBonuses)
      if (std::find(bonuses.begin(), bonuses.end(), id) == bonuses.end()) ++taken;
  lastBonuses.swap(bonuses);
  lastScore = score;
  lastPowerUps = powers;
  lastLives = lives;
  lastMode = mode;
  lastSpeed = speed;
}

void ReplayStage::End() {
  if (game) game->EndGame();
}

void ReplayStage::Present() {
  game->Draw();
  Rect view;
  display->GetViewRect(&view);
  display->DrawToBack(0, 0, display->GetScreen(), &view);
  game->DrawInfoPanel(true);
  display->Present();
}

Hero* ReplayStage::TheHero() const { return GetHeroCount() > 0 ? GetHero(0) : nullptr; }

bool ReplayStage::GoalReached() const {
  GameState state = game->state;
  return goal || state == GS_GOAL || state == GS_LEVEL_COMPLETE || state == GS_NEXT_LEVEL || state == GS_ALL_COMPLETE;
}

bool ReplayStage::GameOver() const { return game->state == GS_GAME_OVER_START || game->state == GS_GAME_OVER; }

int ReplayStage::Kills() const { return game->hero_params ? game->hero_params->kills : 0; }

int ReplayStage::Lives() const { return game->hero_params ? game->hero_params->life : 0; }

int ReplayStage::BonusesTaken() const { return taken; }

int ReplayStage::PowerUps() const {
  const HeroParams* p = game->hero_params;
  if (!p) return 0;
  return p->count_acceleration + p->count_add_rainbow + p->count_fast_rainbows + p->count_yellow_stars +
         p->count_red_stars + p->count_red_diamonds + p->count_orange_diamonds + p->count_yellow_diamonds +
         p->count_green_diamonds + p->count_blue_diamonds + p->count_indigo_diamonds + p->count_violet_diamonds;
}

// From the bosses' lives: a bar shows its boss's life only once the boss has been drawn.
int ReplayStage::BossPercent() const {
  int percent = 0;
  for (BossBar* bar : BossBarList) {
    const Monster* boss = dynamic_cast<const Monster*>(bar->GetOwner());
    if (!boss)
      percent += static_cast<int>(bar->percent);
    else if (boss->status != MONSTER_FALL_OUT && boss->status != MONSTER_KILLED && boss->life > 0)
      percent += static_cast<int>(boss->life * 10);
  }
  return percent;
}

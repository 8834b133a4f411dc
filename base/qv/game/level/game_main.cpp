// The running game: construction, the Game slots, the state machine of a level and its drawing.
#include "base/qv/game/level/game_main.h"

#include "base/common/file_list.h"
#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/ref_counting.h"
#include "base/framework/util.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/platform.h"

float LevelStartTime = 0;

float GetGameSpeed(float defaultSpeed) {
  static float speed = [defaultSpeed] {
    IniFile ini(options::kFileName, 1);
    float value = ini.GetFloat("game", "speed", defaultSpeed);
    // 0 froze every object, a negative value ran them backwards, a large one let them pass through walls.
    if (!(value >= 0.25f)) value = value < 0.25f ? 0.25f : defaultSpeed;
    if (value > 4) value = 4;
    return value;
  }();
  return speed;
}

GameImpl::GameImpl() : game_speed(GetGameSpeed(1.0f)) {}

GameImpl::~GameImpl() {
  util = nullptr;
  delete retrieved_levels;
  retrieved_levels = nullptr;
  LogMessage("##QV GameImpl::~GameImpl()\n");
}

bool GameImpl::SetGraph(Graph* newGraph) {
  if (graph) return newGraph == graph;
  graph = newGraph;
  LogMessage("##QV GameImpl::SetGraph result = %d\n", newGraph != nullptr ? 1 : 0);
  return newGraph != nullptr;
}

bool GameImpl::NewGame() { return false; }
bool GameImpl::CompleteLevel() {
  state = GS_LEVEL_COMPLETE;
  return true;
}
bool GameImpl::RestartLevel() {
  state = GS_RESTART;
  return true;
}
bool GameImpl::EndGame() { return true; }
bool GameImpl::Update(float, float) { return true; }
bool GameImpl::Draw() { return true; }
bool GameImpl::DrawInfoPanel(bool) { return false; }
bool GameImpl::SaveGame(const char*, const char*) { return false; }
bool GameImpl::LoadGame(const char*) { return false; }
bool GameImpl::ReadSaveName(const char*, char*, uint32_t) { return false; }
bool GameImpl::AutoSave() { return false; }
bool GameImpl::DrawToSurface(Surface*) { return false; }

void GameImpl::SetHeroType(int type) {
  if (type == 0) {
    hero_type = 0;
    hero_name = "boy";
    rainbow_prefix = "r";
  } else if (type == 1) {
    hero_type = 1;
    hero_name = "girl";
    rainbow_prefix = "s";
  }
}

void GameImpl::GameOver() { state = GS_GAME_OVER_START; }
bool GameImpl::DrawLevelPlate() { return false; }
void GameImpl::WakeIfNearHero(GameObject*) {}
void GameImpl::CheckLevelGoal(float, float) {}
bool GameImpl::SendCommand(const char* command, const char* argument) {
  return util ? util->SendCommand(command, argument) : false;
}
void GameImpl::SpawnKillBonus(int, float, float) {}
void GameImpl::ShowDroppedBonus() {}
void GameImpl::HideDroppedBonus() {}
bool GameImpl::LoadLevel(int, bool) { return false; }
bool GameImpl::LoadLevelText(const MiniString&, bool) { return false; }
bool GameImpl::DrawLoadingScreen(int, bool) { return false; }
void GameImpl::DestroyLevel() {}

GameImpl* GetGameImpl() {
  static GameImpl game;
  return &game;
}

Game* GetGame() { return GetGameImpl(); }

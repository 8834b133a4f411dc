// GameImpl: the running game behind Game: the level list, the state of play and its state machine.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/qv/game/game.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/bonus_control.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/sound/sound_sample.h"

class Display;
class FileListBase;
class Font;
class GameObject;
class Platform;
class Sprite;
class Surface;

enum GameState : int {
  GS_NONE = 0,
  GS_NEW = 1,
  GS_LOADING = 2,
  GS_PLAY = 3,
  GS_FLOOD = 4,
  GS_GOAL = 5,
  GS_LEVEL_COMPLETE = 6,
  GS_NEXT_LEVEL = 7,
  GS_RESTART = 8,
  GS_DESTROYED = 9,
  GS_GAME_OVER_START = 10,
  GS_GAME_OVER = 11,
  GS_ALL_COMPLETE = 12,
};

// The goal of a level: reach the top, the right end or a point, or kill the bosses.
enum LevelType : int {
  LEVEL_NORMAL = 0,
  LEVEL_HORIZONTAL = 1,
  LEVEL_POINT = 2,
  LEVEL_BOSS = 3,
};

// The clock value at which play of the current level began (GameClock is in game_context.h).
extern float LevelStartTime;

// options.ini [game] speed, read once per process and kept within 0.25-4.
float GetGameSpeed(float defaultSpeed = 1.0f);

class GameImpl : public Game {
 public:
  GameImpl();
  ~GameImpl() override;
  GameImpl(const GameImpl&) = delete;
  GameImpl& operator=(const GameImpl&) = delete;

  // The Game slots, in their order.
  bool SetGraph(Graph* newGraph) override;
  Graph* GetGraph() override { return graph; }
  void SetUtil(Util* newUtil) override;
  Util* GetUtil() override { return util; }
  bool NewGame() override;
  bool CompleteLevel() override;
  bool RestartLevel() override;
  bool EndGame() override;
  bool IsGameOver() override { return state == GS_GAME_OVER; }
  bool IsGameComplete() override { return state == GS_ALL_COMPLETE; }
  bool Update(float stepDt, float stepNow) override;
  bool Draw() override;
  bool DrawInfoPanel(bool force) override;
  bool SaveGame(const char* path, const char* saveName) override;
  bool LoadGame(const char* path) override;
  bool ReadSaveName(const char* path, char* buffer, uint32_t length) override;
  bool AutoSave() override;
  int GetPanelX() override { return 0; }
  int GetPanelY() override { return 0; }
  void OnFrame(int) override {}
  bool DrawToSurface(Surface* surface) override;
  int GetScore() override { return score; }
  void SetHeroType(int type) override;
  // GameImpl's own slots.
  virtual void GameOver();
  virtual bool DrawLevelPlate();
  virtual int GetHeroType() { return hero_type; }

  // What the game's objects call.
  void WakeIfNearHero(GameObject* object);
  void CheckLevelGoal(float heroX, float heroY);
  Platform* GetPlatform() { return platform; }
  bool SendCommand(const char* command, const char* argument);
  void SpawnKillBonus(int kills, float atX, float atY);
  void ShowDroppedBonus(GameObject* object);
  void DrawBonusNote();
  void HideDroppedBonus();

  const MiniString& GetHeroName() const { return hero_name; }
  const MiniString& GetRainbowPrefix() const { return rainbow_prefix; }
  const MiniString& GetWorld() const { return world; }
  int GetLevelIndex() const { return level_index; }
  int GetWorldWidth() const { return world_width; }
  int GetWorldHeight() const { return world_height; }
  float GetWaterHeight() const { return water_height; }
  HeroParams* GetHeroParams() { return hero_params; }
  BonusControlling& GetBonusControlling() { return bonus_controlling; }

  // Level loading: by index into the level list (a negative index means level_index), or from a level's text.
  bool LoadLevel(int index, bool fromSave);
  bool LoadLevelText(const MiniString& text, bool fromSave);
  bool DrawLoadingScreen(int percent, bool clear);
  void DestroyLevel();
  // The level files of the levels folder in byte-wise order, made on first use.
  const FileListBase& LevelList();

  // The water's countdown and flood.
  bool UpdateWater();
  bool StartFlood();
  bool DrawWater();
  void MakeBubble(int line);  // somewhere in the view's reach below the line

  // Init: the play screen's pictures, fonts and sounds the first time, the "hero" parameters reset every time.
  void Init();
  bool UpdatePlay();
  void ChangeWorld(const MiniString& oldWorld, const MiniString& newWorld);
  void PlayWorldMusic(const char* name);

  // The display and its screen surface, or null.
  Display* GetDisplay();
  Surface* GetScreen();
  // For the steps that cannot go on without them: when missing, the program ends through AssertFailed.
  Graph* RequireGraph();
  Util* RequireUtil();
  Display* RequireDisplay();

  GameState state = GS_NONE;
  LevelType level_type = LEVEL_NORMAL;
  float goal_x = 0;
  float goal_y = 0;
  float dist = 163.2f;
  int world_width = 0;
  int world_height = 0;
  float water_height = 0;
  float wait_start = 180;
  float prev_wait_start = 180;
  float water_speed = 10;
  float note_timer = -1;
  float kill_blink_timer = -1;
  float fade_timer = -1;
  float wait_timer = -1;
  Platform* platform = nullptr;
  Graph* graph = nullptr;
  Util* util = nullptr;
  BonusControlling bonus_controlling;
  float dt = 0;
  float now = 0;
  int score = 0;
  HeroParams* hero_params = nullptr;
  HeroParams start_hero_params;
  int start_score = 0;
  FileListBase* retrieved_levels = nullptr;
  int level_index = 0;
  float goal_timer = -1;
  MiniVector<PropertyBlock> land_blocks;
  Surface* info_image = nullptr;
  Surface* panel_surface = nullptr;
  Surface* plate_image = nullptr;
  Surface* water_back_image = nullptr;
  Sprite* wave_sprite = nullptr;
  Surface* wait_back_image = nullptr;
  Surface* bar_image = nullptr;
  Surface* world_picture = nullptr;
  Surface* victory_image = nullptr;
  Font* small_font = nullptr;
  Font* middle_font = nullptr;
  SoundSample hurry_up_sound;
  SoundSample victory_sound;
  SoundSample load_level_sound;
  SoundSample flood_sound;
  int water_row = 0;
  RandomMoment bubble_moment{0.2f, 0};  // one bubble at a random moment of every 0.2 s of the flood
  float wake_timer = -1;
  int hero_type = HERO_BOY;
  MiniString hero_name = "boy";
  MiniString rainbow_prefix = "r";
  MiniString world;
  MiniString music_world;
  MiniString add_back_name = "add_back";
  MiniString default_add_back = "add_back";
  float game_speed = 1;
  bool reset_hero_speed = false;

 private:
  void HookIntoObjectModel();
  void LoadPlayScreen();
  Font* LoadPanelFont(const char* name);
  void ReleasePictures();
  void ReleaseWorldPicture();
  void UpdateLoading();
  void FinishLevel();
  // A level that did not load is left the way game over leaves play: play never runs without a level and hero.
  bool LeavePlayAfterFailedLoad();
  bool ApplyLevelBlock(const PropertyBlock& block, PropertyBlock* heroBlock, MiniString* backName);
  void ReadLevelType(const PropertyBlock& block);
  void ReadWater(const PropertyBlock& block);
  void ReadSaveParameters(const PropertyBlock& block);
  void LoadBackground(const MiniString& name);
  void DrawLoadingState();
  void DrawBar(Surface* picture, int percent, uint8_t alpha);
  bool DrawPanelText(int atX, int atY, const char* text, uint8_t red, uint8_t green, uint8_t blue, Font* font);
  MiniString BuildSaveText(const MiniString& saveName);
};

// The one running game, made on first use (a function-local static destroyed when the program ends).
GameImpl* GetGameImpl();

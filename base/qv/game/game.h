// The running game as the application shell sees it: one object, reached through GetGame.
#pragma once

#include <cstdint>

class Graph;
class Surface;
class Util;

// The hero a player chooses, as saved games store it.
enum HeroType : int { HERO_BOY = 0, HERO_GIRL = 1 };

class Game {
 public:
  virtual ~Game();
  virtual bool SetGraph(Graph* graph) = 0;
  virtual Graph* GetGraph() = 0;
  virtual void SetUtil(Util* util) = 0;
  virtual Util* GetUtil() = 0;
  virtual bool NewGame() = 0;
  virtual bool CompleteLevel() = 0;
  virtual bool RestartLevel() = 0;
  virtual bool EndGame() = 0;
  virtual bool IsGameOver() = 0;
  virtual bool IsGameComplete() = 0;
  virtual bool Update(float dt, float now) = 0;
  virtual bool Draw() = 0;
  virtual bool DrawInfoPanel(bool force) = 0;
  virtual bool SaveGame(const char* path, const char* name) = 0;
  virtual bool LoadGame(const char* path) = 0;
  virtual bool ReadSaveName(const char* path, char* buffer, uint32_t length) = 0;
  virtual bool AutoSave() = 0;
  virtual int GetPanelX() = 0;
  virtual int GetPanelY() = 0;
  virtual void OnFrame(int frame) = 0;
  virtual bool DrawToSurface(Surface* surface) = 0;
  virtual int GetScore() = 0;
  virtual void SetHeroType(int type) = 0;
};

// The one running game; made on first use and destroyed when the program ends.
Game* GetGame();

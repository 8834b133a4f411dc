// The running game as the program runs it from the hero key on, pass by pass, on one level alone: the same
// clock values, key states and order of step and picture as a scripted run of the program, so a replay plays
// here exactly as it plays there. The search for replays and their tests both play through it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/replay/replay_file.h"

class Display;
class GameImpl;
class Hero;

class ReplayStage {
 public:
  // Makes `folder` the program's folder: its data folder links the data set's folders but holds only the
  // level in its level list, and an empty save folder. The current folder becomes `folder`.
  static bool Install(const std::string& folder, const std::string& dataDir, const std::string& level,
                      std::string& error);

  // The window, the display and the game, once per process, on the dummy video; false when any cannot be made.
  bool Open(std::string& error);
  // The game as the program has it after the hero key at the replay's new_game pass: the key held for that
  // pass, the hero chosen, the New game, and that pass run. False when the level does not load.
  bool Begin(const Replay& replay);
  // Holds or lets go of a key from the coming pass on.
  void Key(int key, bool down);
  // One pass: the game's steps, and the picture when draw is set (which the game's play never depends on).
  void Pass(bool draw = true);
  // The game ends and lets go of its level and pictures.
  void End();
  // The picture of the last pass into the back buffer, as the program presents it.
  void Present();

  Hero* TheHero() const;
  bool GoalReached() const;
  bool GameOver() const;
  int Kills() const;
  // Bonuses of every kind the hero took, score items included.
  int BonusesTaken() const;
  int Lives() const;
  // The life bars of the level's bosses added up: 0 when none is left.
  int BossPercent() const;

  int64_t pass = 0;
  GameImpl* game = nullptr;
  Display* display = nullptr;

 private:
  void Frame(bool draw);
  void Observe();
  int PowerUps() const;

  bool goal = false;
  int taken = 0;
  std::vector<uint32_t> lastBonuses;
  std::vector<uint32_t> bonuses;
  int lastScore = 0;
  int lastPowerUps = 0;
  int lastLives = 0;
  int lastMode = 0;
  float lastSpeed = 0;
};

// Plays the replay's keys from its new_game pass to its goal pass (or to lastPass when that is later), calling
// afterPass after every pass. True when the goal was reached by the goal pass.
template <class AfterPass>
bool PlayReplay(ReplayStage& stage, const Replay& replay, int64_t lastPass, AfterPass afterPass) {
  if (!stage.Begin(replay)) return false;
  afterPass(stage);
  size_t next = 0;
  bool reached = false;
  int64_t end = lastPass > replay.goalPass ? lastPass : replay.goalPass;
  while (stage.pass < end) {
    for (; next < replay.keys.size() && replay.keys[next].pass <= stage.pass + 1; ++next)
      stage.Key(replay.keys[next].key, replay.keys[next].down);
    stage.Pass();
    afterPass(stage);
    if (stage.pass <= replay.goalPass && stage.GoalReached()) reached = true;
  }
  return reached;
}

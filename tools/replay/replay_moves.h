// The moves the search for replays tries from a place where the hero stands still: walks, jumps, rainbows thrown,
// climbed and jumped off, and rainbows thrown at monsters that come; each played through the stage with the real
// keys, which are kept as the replay's.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/replay/replay_file.h"
#include "tools/replay/replay_stage.h"

class Rainbow;

enum MoveKind { kWalk, kJump, kRainbowJump, kRainbowCross, kThrow, kWaitThrow };

struct Move {
  int dir = 1;   // -1 left, 1 right
  int walk = 0;  // passes walked first; for kWaitThrow, passes waited
  MoveKind kind = kWalk;
  int up = 1;           // passes Up is held; for kWaitThrow, rainbows thrown
  int steer = 1;        // -1 against dir, 0 none, 1 along dir
  int steerPasses = 0;  // 0: until landing
  int at = 0;           // pixels past the top of a rainbow where the jump off it starts
};

// Where a move ended and what the way had taken by then.
struct Outcome {
  bool valid = false;  // standing still (or hanging in flight) and alive, or at the goal
  bool goal = false;
  float x = 0, y = 0;
  int kills = 0, bonuses = 0;
  int boss = 0;  // the bosses' life bars added up
  int lives = 0;
  int64_t pass = 0;
};

// The held keys and what was pressed, so the replay is what the stage got.
struct Player {
  ReplayStage stage;
  Replay replay;
  std::vector<int> held;
  // Every pass's picture drawn, as the program does: slower, and needed where monsters take cues from their frames.
  bool pictures = false;

  void Hold(std::vector<int> keys);
  void Send(int key, bool down);
  bool Dead();
  bool Standing();
  // Passes with the keys held; false as soon as the hero dies or the goal is reached.
  bool Run(int passes);
  // No key held until the hero stands still for a few passes.
  bool Settle();
  Rainbow* NewestRainbow(uint32_t owner);
  Outcome Play(const Move& move);
};

// Every move tried from each place.
std::vector<Move> Moves();

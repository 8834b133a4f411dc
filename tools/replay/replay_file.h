// A replay: the keys a player presses to take the hero through one level, pass by pass, in the program's own
// script words, with the conditions they were made under. A text file beside the data set:
//
//   level 01.lev          the level, alone in the level list
//   hero girl             the hero chosen (boy or girl)
//   seed 1234567          the calendar time of the run, which seeds the random numbers
//   new_game 1500         the pass at which the hero key is pressed and the game starts
//   at 1501 key space down
//   at 1502 key space up  ... keys in pass order, passes counted as in a script
//   goal 2890             the pass by which the level's goal is reached
//   kills 2               what the run took on the way: monsters killed by rainbows, bonuses taken
//   bonuses 1
//
// Lines starting with "#" are comments.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ReplayKey {
  int64_t pass = 0;
  int key = 0;  // a virtual key: one of the arrows or Space
  bool down = false;
};

struct Replay {
  std::string level;
  std::string hero = "girl";
  int64_t seed = 1234567;
  int64_t newGamePass = 1500;
  std::vector<ReplayKey> keys;
  int64_t goalPass = -1;
  int kills = 0;
  int bonuses = 0;
};

// False, with the first line that cannot be read in error, for a text that is not a whole replay.
bool ReadReplay(const std::string& text, Replay& replay, std::string& error);
bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error);
std::string ReplayText(const Replay& replay, const std::string& comment = "");
// The keys as "at <pass> key <name> down|up" lines of a script, each pass moved by offset.
std::string ReplayScriptLines(const Replay& replay, int64_t offset = 0);
// The script word of the hero key: "n" chooses the girl, "y" the boy.
const char* HeroKeyName(const Replay& replay);
// The script name of a replay key ("left", "right", "up", "down", "space"), or null for another key.
const char* ReplayKeyName(int key);

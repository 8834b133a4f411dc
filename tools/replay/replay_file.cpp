// Reading and writing replays.
#include "tools/replay/replay_file.h"

#include <fstream>
#include <sstream>

#include "base/platform/key_state.h"

namespace {

// Turns replay text into a Replay and back, with kKeys giving the key words in both directions.
// ReadReplay splits each line into words and stops at the first line it cannot place; ReplayText
// writes the lines in an order that ReadReplay accepts.
struct KeyWord {
  const char* name;
  int key;
};
const KeyWord kKeys[] = {{"left", platform::VK_LEFT},
                         {"right", platform::VK_RIGHT},
                         {"up", platform::VK_UP},
                         {"down", platform::VK_DOWN},
                         {"space", platform::VK_SPACE}};

// Takes plain digits only, no sign. The limit of 12 digits keeps the sum far below the int64_t
// range.
bool ReadCount(const std::string& word, int64_t& number) {
  if (word.empty() || word.size() > 12) return false;
  number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

}  // namespace

const char* ReplayKeyName(int key) {
  for (const KeyWord& word : kKeys)
    if (word.key == key) return word.name;
  return nullptr;
}

// Any hero other than "boy" gets the girl's key.
const char* HeroKeyName(const Replay& replay) { return replay.hero == "boy" ? "y" : "n"; }

bool ReadReplay(const std::string& text, Replay& replay, std::string& error) {
  // Starts from the defaults, so a text without a hero or seed line keeps "girl" and 1234567.
  replay = Replay();
  std::istringstream lines(text);
  std::string line;
  bool haveLevel = false, haveGoal = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Skipped lines still count in number, so an error names the line as an editor shows it.
    if (words.empty() || words[0][0] == '#') continue;
    int64_t value = 0;
    bool ok = false;
    const std::string& what = words[0];
    if (what == "level" && words.size() == 2) {
      replay.level = words[1];
      ok = haveLevel = true;
    } else if (what == "hero" && words.size() == 2 && (words[1] == "boy" || words[1] == "girl")) {
      replay.hero = words[1];
      ok = true;
    } else if (what == "at" && words.size() == 5 && ReadCount(words[1], value) && words[2] == "key" &&
               (words[4] == "down" || words[4] == "up") && value > replay.newGamePass &&
               (replay.keys.empty() || value >= replay.keys.back().pass)) {
      // Reached only for a pass after new_game and not before the previous key: with new_game
      // 1500, 1500 is refused and 1501 taken. Equal passes are allowed, so several keys can change
      // in one pass. A key name missing from the table leaves ok false.
      for (const KeyWord& key : kKeys)
        if (words[3] == key.name) {
          replay.keys.push_back(ReplayKey{value, key.key, words[4] == "down"});
          ok = true;
        }
    } else if (words.size() == 2 && ReadCount(words[1], value)) {
      ok = true;
      // new_game is refused once a key has been read, because the keys were checked against the
      // value it had then.
      if (what == "seed")
        replay.seed = value;
      else if (what == "new_game" && replay.keys.empty())
        replay.newGamePass = value;
      else if (what == "goal")
        replay.goalPass = value, haveGoal = true;
      else if (what == "kills")
        replay.kills = static_cast<int>(value);
      else if (what == "bonuses")
        replay.bonuses = static_cast<int>(value);
      else
        ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  // Only these two lines are required; the others have usable defaults.
  if (!haveLevel || !haveGoal) {
    error = haveLevel ? "no goal line" : "no level line";
    return false;
  }
  return true;
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + " cannot be read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ReadReplay(text.str(), replay, error);
}

std::string ReplayScriptLines(const Replay& replay, int64_t offset) {
  std::string lines;
  for (const ReplayKey& key : replay.keys) {
    const char* name = ReplayKeyName(key.key);
    // A key without a word could not be read back, so it is left out.
    if (!name) continue;
    lines += "at " + std::to_string(key.pass + offset) + " key " + name + (key.down ? " down\n" : " up\n");
  }
  return lines;
}

std::string ReplayText(const Replay& replay, const std::string& comment) {
  // The comment goes in as it is, so it must bring its own "#" and closing line break, or the
  // level line would not be read.
  std::string text = comment;
  text += "level " + replay.level + "\n";
  text += "hero " + replay.hero + "\n";
  text += "seed " + std::to_string(replay.seed) + "\n";
  text += "new_game " + std::to_string(replay.newGamePass) + "\n";
  text += ReplayScriptLines(replay);
  text += "goal " + std::to_string(replay.goalPass) + "\n";
  text += "kills " + std::to_string(replay.kills) + "\n";
  text += "bonuses " + std::to_string(replay.bonuses) + "\n";
  return text;
}

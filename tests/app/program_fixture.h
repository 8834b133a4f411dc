// Shared by the tests that run the built program: a fresh install beside the generated data, a scripted run,
// and the shots it writes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_env.h"
#include "support/scrambled_files.h"
#include "support/test_folder.h"

// A fresh install: the program and a data folder of links to the generated data, with no save folder yet.
inline void Install() {
  ASSERT_EQ(RunInTestFolder("rm -rf data toffeeden options.ini && cp '" TOFFEEDEN_EXE
                            "' ./toffeeden && cp -rs '" TOFFEEDEN_DATA_DIR "' ./data && rm -rf data/save"),
            0);
}

// Runs the program with the script and the arguments; returns its exit code.
inline int RunScript(const std::string& script, const std::string& arguments = "",
                     const std::string& environment = TOFFEEDEN_NO_DISPLAY_ENV) {
  WriteTestFile("run.txt", script);
  return RunInTestFolder(environment + " TOFFEEDEN_SCRIPT=run.txt ./toffeeden " + arguments + " 2>stderr.txt");
}

// The lines appear in this order in the text.
inline bool InOrder(const std::string& text, std::initializer_list<const char*> lines) {
  size_t at = 0;
  for (const char* line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) return false;
    at += std::string(line).size();
  }
  return true;
}

inline bool Has(const std::string& text, const char* line) { return text.find(line) != std::string::npos; }

inline std::string IniValue(const std::string& key) {
  std::string ini = ReadTestFile("options.ini");
  size_t at = ini.find(key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 1;
  return ini.substr(at, ini.find('\n', at) - at);
}

// The loudness (root mean square of the left channel) of the second half of what the disk audio driver wrote:
// 16-bit stereo frames.
inline double SecondHalfLoudness(const std::string& rawFile) {
  std::string bytes = ReadTestFile(rawFile);
  size_t frames = bytes.size() / 4;
  double sum = 0;
  for (size_t i = frames / 2; i < frames; ++i) {
    int16_t left;
    memcpy(&left, bytes.data() + 4 * i, 2);
    sum += double(left) * left;
  }
  return frames ? std::sqrt(sum / double(frames - frames / 2)) : 0;
}

// Keeps a shot in the build tree for a person to look at.
inline void KeepShot(const std::string& shot, const std::string& name) {
  RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "/app' && cp '" + shot + "' '" TOFFEEDEN_SHOT_DIR "/app/" + name +
                  "'");
}

struct Rgb {
  int r, g, b;
};

// A 640 x 480 shot as the script writes it: a 24-bit BMP, rows bottom-up.
class Shot {
 public:
  explicit Shot(const std::string& path) : bytes(ReadTestFile(path)) {}
  bool Valid() const { return bytes.size() == 54u + 640 * 480 * 3; }
  Rgb At(int x, int y) const {
    size_t i = 54 + size_t(479 - y) * 1920 + size_t(x) * 3;
    return Rgb{uint8_t(bytes[i + 2]), uint8_t(bytes[i + 1]), uint8_t(bytes[i])};
  }
  int Count(int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The same picture below the cursor's corner (the drawn cursor animates on its own).
  bool SameBelowCursor(const Shot& other) const {
    return Valid() && other.Valid() && bytes.compare(54, 440 * 1920, other.bytes, 54, 440 * 1920) == 0;
  }

 private:
  std::string bytes;
};

// The selected pictures of the menu entries are orange; their plain pictures are not.
inline bool Orange(Rgb p) { return p.r > 200 && p.g > 60 && p.g < 190 && p.b < 90; }

// How much of menu row i shows its selected picture.
inline int SelectedPixels(const Shot& shot, int row) {
  return shot.Count(165, 160 + 43 * row, 475, 203 + 43 * row, Orange);
}

// The row whose selected picture shows, -1 for none or several.
inline int SelectedRow(const Shot& shot) {
  int found = -1;
  for (int row = 0; row < 7; ++row) {
    if (SelectedPixels(shot, row) < 100) continue;
    if (found >= 0) return -1;
    found = row;
  }
  return found;
}

// Space held over the first passes ends the logo, the intro and the fade: the main menu is up by pass 10.
inline const char* const kSkipIntro = "at 1 key space down\nat 8 key space up\n";

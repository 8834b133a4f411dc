// Audio tests listen through SDL's "disk" driver: the mixed output goes to a raw file (22050 Hz, 16-bit
// stereo) that the test measures. Call UseDiskAudio before the audio starts.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_folder.h"

namespace disk_audio {

constexpr size_t kBytesPerSecond = 22050 * 4;

inline std::string OutputPath() { return TestFolder() + "audio-out.raw"; }

// With fast set the driver waits 1 ms per buffer instead of the buffer's length, so it runs far ahead of real
// time and a test hears seconds of output in a few milliseconds.
inline void UseDiskAudio(bool fast = true) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", OutputPath().c_str(), 1);
  if (fast)
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  else
    unsetenv("SDL_DISKAUDIODELAY");
}

// The output written so far, in bytes: a mark taken just after a play call is where that sound starts.
inline size_t Mark() {
  struct stat st;
  return stat(OutputPath().c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

inline size_t Seconds(double seconds) { return static_cast<size_t>(seconds * 22050) * 4; }

// Waits until the output holds the given number of bytes (the driver writes them); false after 20 s.
inline bool WaitUntil(size_t bytes) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Mark() < bytes) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct Level {
  double left = 0;  // root mean square of the samples
  double right = 0;
  double peak = 0;  // largest magnitude on either side
};

// The level of the output between two byte offsets (rounded to whole frames).
inline Level Measure(size_t from, size_t to) {
  from -= from % 4;
  std::ifstream file(OutputPath(), std::ios::binary);
  file.seekg(static_cast<std::streamoff>(from));
  std::vector<int16_t> samples((to - from) / 2);
  file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  size_t frames = static_cast<size_t>(file.gcount()) / 4;
  Level level;
  if (frames == 0) return level;
  double left = 0, right = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = samples[2 * i], r = samples[2 * i + 1];
    left += l * l;
    right += r * r;
    level.peak = std::max(level.peak, std::max(std::fabs(l), std::fabs(r)));
  }
  level.left = std::sqrt(left / static_cast<double>(frames));
  level.right = std::sqrt(right / static_cast<double>(frames));
  return level;
}

// Waits for the output to reach start + to and measures [start + from, start + to).
inline Level Listen(size_t start, double fromSeconds, double toSeconds) {
  if (!WaitUntil(start + Seconds(toSeconds))) return Level();
  return Measure(start + Seconds(fromSeconds), start + Seconds(toSeconds));
}

// A 440 Hz tone at half scale, written by sox into the test folder (the name may carry sox options before it,
// and a folder, which is made).
inline bool MakeTone(const std::string& name, double seconds) {
  std::string file = name.substr(name.rfind(' ') == std::string::npos ? 0 : name.rfind(' ') + 1);
  std::string folder = file.find('/') == std::string::npos ? "." : file.substr(0, file.rfind('/'));
  std::string command = "mkdir -p " + folder + " && sox -n -r 22050 -c 1 " + name + " synth " +
                        std::to_string(seconds) + " sine 440 vol 0.5 2>/dev/null";
  return RunInTestFolder(command) == 0;
}

constexpr double kAudible = 300;  // RMS above this counts as sound; silence measures exactly 0

}  // namespace disk_audio

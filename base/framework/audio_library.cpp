// The audio library's start, stop, pause and volume scales over the platform's audio output.
#include "base/framework/audio_library.h"

#include <cstdlib>

#include "base/common/log.h"
#include "base/platform/audio.h"

namespace {
AppWindowQuery appWindowQuery = nullptr;
// Set before the start is tried, so a failed start is remembered as well and not tried again.
bool startAttempted = false;
bool startResult = false;
float musicScale = 1.0f;
float soundScale = 1.0f;

// Clamping first keeps the scale within 0 to 1: 300 gives 1.0, -5 gives 0.0 and 51 gives 0.2.
float ScaleOf(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  return static_cast<float>(volume) / 255.0f;
}
}  // namespace

// Takes effect only before the first InitBass, which asks for the window once; with no query set
// it passes a null window.
void SetAppWindowQuery(AppWindowQuery query) { appWindowQuery = query; }

bool InitBass() {
  if (startAttempted) return startResult;
  startAttempted = true;
  atexit(FreeBass);
  platform::WindowRecord* window = appWindowQuery ? appWindowQuery() : nullptr;
  startResult = platform::AudioInit(1, 22050, 0, window);
  LogMessage("Audio Lib = Bass init = %d\n", startResult ? 1 : 0);
  int device = platform::AudioGetDevice();
  if (startResult)
    LogMessage("audio device N = %d, desc. = %s\n", device, platform::AudioGetDeviceDescription(device).c_str());
  return startResult;
}

// Tests the attempt, not its result, so the platform is freed even after a failed start.
void FreeBass() {
  if (startAttempted) platform::AudioFree();
}

void StartAudio() { platform::AudioStart(); }

void PauseAudio() { platform::AudioPause(); }

// Only stores the scale for GetMusicScale; the platform is not called here.
void SetMusicVolume(int volume) { musicScale = ScaleOf(volume); }

void SetSoundVolume(int volume) { soundScale = ScaleOf(volume); }

float GetMusicScale() { return musicScale; }

float GetSoundScale() { return soundScale; }

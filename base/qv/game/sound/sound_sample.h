// SoundSample: one sound of a folder's "sounds" sub-folder, played plainly or at a place in the level.
#pragma once
#include <cstdint>

// Where the sounds are heard from: the hero moves it to itself at the end of every step. (0, 0) at start.
extern float ListenerX;
extern float ListenerY;
void SetSoundListener(float x, float y);

// A value: copies share the handle, and destroying one leaves the sound loaded in the sound manager.
class SoundSample {
 public:
  SoundSample() = default;
  SoundSample(const char* name, const char* folder);

  // Loads data folder + folder + "\sounds\" + name; whether a sound is loaded. Without the running game's Util
  // service the handle stays as it was.
  bool Load(const char* name, const char* folder);
  // Volume 0..255, pan -255 (left) .. 255 (right); a playing sound restarts.
  bool Play(int volume, int pan, bool loop);
  // Once, with volume and pan from the place (pixels) relative to the listener; nothing beyond 800 pixels.
  bool PlayAt(float x, float y);
  bool Stop();
  bool SetVolume(int volume);

  uint32_t handle = 0;  // the sound manager's 1-based id; 0 when nothing is loaded
};

// The volume and pan PlayAt uses for a place; false when the place is too far to be heard.
bool PositionalVolumeAndPan(float x, float y, int* volume, int* pan);

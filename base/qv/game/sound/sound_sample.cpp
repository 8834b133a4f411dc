// Positional sounds: a handle to the sound manager, and volume and pan from the distance to the listener.
#include "base/qv/game/sound/sound_sample.h"

#include "base/common/mini_string.h"
#include "base/framework/sound_manager.h"
#include "base/framework/util.h"
#include "base/qv/game/game_context.h"

// Loads sounds through the Util service's sound manager and plays them by handle. PlayAt takes its
// volume and pan from PositionalVolumeAndPan, which measures from the shared listener position, so
// SetSoundListener has to run first for the result to fit the current place. The services are
// looked up again on each call.
float ListenerX = 0;
float ListenerY = 0;

void SetSoundListener(float x, float y) {
  ListenerX = x;
  ListenerY = y;
}

namespace {

constexpr float kHearingSquared = 640000;  // 800 pixels
constexpr float kCloseSquared = 1024;      // 32 pixels
constexpr float kCentreWidth = 32;

SoundManager* GameSounds() {
  Util* util = GetGameUtil();
  return util ? util->GetSoundManager() : nullptr;
}

}  // namespace

SoundSample::SoundSample(const char* name, const char* folder) { Load(name, folder); }

bool SoundSample::Load(const char* name, const char* folder) {
  Util* util = GetGameUtil();
  if (!util) return false;
  char dataPath[1024];
  if (!util->GetDataPath(dataPath, sizeof dataPath)) dataPath[0] = 0;
  MiniString path = MiniString(dataPath) + MiniString(folder) + MiniString("\\sounds\\") + MiniString(name);
  SoundManager* sounds = util->GetSoundManager();
  // Without a sound manager an earlier handle is replaced by 0, and Play then returns false.
  handle = sounds ? sounds->Load(path.CStr()) : 0;
  return handle != 0;
}

bool SoundSample::Play(int volume, int pan, bool loop) {
  SoundManager* sounds = GameSounds();
  if (!sounds || handle == 0) return false;
  return sounds->Play(handle, volume, pan, loop);
}

bool PositionalVolumeAndPan(float x, float y, int* volume, int* pan) {
  float dx = ListenerX - x;
  float dy = ListenerY - y;
  float distanceSquared = dx * dx + dy * dy;
  // The negated test also turns away a NaN distance, which a plain greater-than check would let
  // through to the int conversion.
  if (!(distanceSquared <= kHearingSquared)) return false;
  // Farther out, volume falls with the squared distance: at 400 pixels 160000 / 640000 is a
  // quarter, so 255 - 63.75 is cut to 191; at exactly 800 it is 0.
  if (distanceSquared < kCloseSquared) {
    *volume = 255;
    *pan = 0;
    return true;
  }
  *volume = static_cast<int>(255.0f - distanceSquared / kHearingSquared * 255.0f);
  // All or nothing: a sound left of the listener plays on the left only.
  *pan = (dx >= -kCentreWidth && dx <= kCentreWidth) ? 0 : (dx > 0 ? -255 : 255);
  return true;
}

bool SoundSample::PlayAt(float x, float y) {
  int volume = 0;
  int pan = 0;
  if (!PositionalVolumeAndPan(x, y, &volume, &pan)) return false;
  return Play(volume, pan, false);
}

bool SoundSample::Stop() {
  Util* util = GetGameUtil();
  if (!util) return false;
  // Nothing loaded counts as success here, unlike in Play.
  if (handle == 0) return true;
  SoundManager* sounds = util->GetSoundManager();
  return sounds && sounds->Stop(handle);
}

bool SoundSample::SetVolume(int volume) {
  Util* util = GetGameUtil();
  if (!util) return false;
  if (handle == 0) return true;
  SoundManager* sounds = util->GetSoundManager();
  return sounds && sounds->SetVolume(handle, volume);
}

// The menu sounds: each loaded from the menu folder on its first call and kept for the run.
#include "base/menu/menu_sounds.h"

#include <cstdint>

#include "base/common/folders.h"
#include "base/common/mini_string.h"
#include "base/framework/sound_manager.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"

namespace {

// Plays two interface sounds through the SoundManager that Util holds. Each id is loaded once into
// a static, so the manager has to exist by the first call: whatever id that call gets, 0 included,
// is kept.
constexpr uint32_t kSelectSoundGapMs = 100;

SoundManager* Sounds() {
  Util* util = GetUtil();
  return util ? util->GetSoundManager() : nullptr;
}

uint32_t LoadMenuSound(const char* name) {
  SoundManager* sounds = Sounds();
  return sounds ? sounds->Load((GetMenuPath() + name).CStr()) : 0;
}

void PlayMenuSound(uint32_t id) {
  if (SoundManager* sounds = Sounds()) sounds->Play(id, 255, 0, false);
}

}  // namespace

void PlayButtonPushSound() {
  static const uint32_t id = LoadMenuSound("sounds\\button_push");
  PlayMenuSound(id);
}

void PlayButtonSelectSound() {
  static uint32_t lastPlayed = platform::TickCount();
  static const uint32_t id = LoadMenuSound("sounds\\button_select");
  uint32_t now = platform::TickCount();
  // Unsigned subtraction survives the counter's wrap: from 4294967290 to 10 is 16 ms. A suppressed
  // call leaves lastPlayed alone.
  if (now - lastPlayed < kSelectSoundGapMs) return;
  lastPlayed = now;
  PlayMenuSound(id);
}

// The menu pieces the windows draw on.
#include "base/menu/windows/stand_ins.h"

#include "base/common/folders.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/sound_manager.h"
#include "base/framework/util.h"
#include "base/platform/clock.h"

// Loads images on demand and plays the menu's button sounds. Set records a name and releases the
// old surface; Get then loads or creates the surface at first use and keeps it until the next
// change or the handle's end. Each sound is loaded once, when it is first asked for.
ImageHandle::~ImageHandle() {
  if (surface) surface->Release();
}

bool ImageHandle::Set(const char* newName, bool newFlip) {
  MiniString wanted(newName ? newName : "");
  if (surface && wanted == name && newFlip == flip) return true;
  if (surface) surface->Release();
  surface = nullptr;
  name = wanted;
  flip = newFlip;
  // A nameless handle takes its surface size from these fields, so a caller must fill them in
  // after Set.
  width = 0;
  height = 0;
  return true;
}

Surface* ImageHandle::Get() {
  if (!surface)
    surface = name.Empty() ? GetGraph()->NewSurface(uint32_t(width), uint32_t(height))
                           : GetGraph()->GetSurface(name.CStr(), flip);
  return surface;
}

namespace {

uint32_t LoadMenuSound(const char* name) {
  return GetUtil()->GetSoundManager()->Load((GetMenuPath() + name).CStr());
}

}  // namespace

void PlayButtonPushSound() {
  static const uint32_t sound = LoadMenuSound("sounds\\button_push");
  GetUtil()->GetSoundManager()->Play(sound, 255, 0, false);
}

void PlayButtonSelectSound() {
  static const uint32_t sound = LoadMenuSound("sounds\\button_select");
  static uint32_t last = platform::TickCount();
  uint32_t now = platform::TickCount();
  // Unsigned subtraction keeps the interval right when the tick count wraps.
  if (now - last < 100) return;
  last = now;
  GetUtil()->GetSoundManager()->Play(sound, 255, 0, false);
}

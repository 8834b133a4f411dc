// Joysticks on SDL: device ids are SDL's device indices, axes are shifted from SDL's signed range to 0-65535.
#include "base/platform/joystick_device.h"

#include <SDL.h>

#include <map>

namespace platform {
namespace {

constexpr uint32_t kAxisMaximum = 65535;

// Opened joysticks by device id, kept as SDL instance ids so that nothing dangles if SDL was shut down first.
std::map<int, SDL_JoystickID>& OpenedDevices() {
  static std::map<int, SDL_JoystickID>* opened = new std::map<int, SDL_JoystickID>;  // exit routines use it
  return *opened;
}

SDL_JoystickID virtualInstance = -1;

bool StartJoysticks() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0 || SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }

SDL_Joystick* OpenDevice(int id) {
  if (!StartJoysticks() || id < 0 || id >= SDL_NumJoysticks()) return nullptr;
  auto found = OpenedDevices().find(id);
  if (found != OpenedDevices().end()) {
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(found->second)) return joystick;
    OpenedDevices().erase(found);
  }
  SDL_Joystick* joystick = SDL_JoystickOpen(id);
  if (!joystick) return nullptr;
  OpenedDevices()[id] = SDL_JoystickInstanceID(joystick);
  return joystick;
}

// SDL's -32768..32767 has no middle value. Its resting 0 becomes the centre, 32767, so that a stick at rest
// never reads as pushed, however small the dead zone; the one value left of that range's end still reads 0.
uint32_t AxisPosition(SDL_Joystick* joystick, int axis) {
  if (axis >= SDL_JoystickNumAxes(joystick)) return kAxisMaximum / 2;
  int position = SDL_JoystickGetAxis(joystick, axis) + 32767;
  return static_cast<uint32_t>(position < 0 ? 0 : position);
}

uint32_t ButtonBits(SDL_Joystick* joystick) {
  uint32_t bits = 0;
  int count = SDL_JoystickNumButtons(joystick);
  for (int i = 0; i < count && i < 32; ++i)
    if (SDL_JoystickGetButton(joystick, i)) bits |= 1u << i;
  return bits;
}

SDL_Joystick* VirtualJoystick() { return virtualInstance < 0 ? nullptr : SDL_JoystickFromInstanceID(virtualInstance); }

}  // namespace

uint32_t JoystickDeviceCount() {
  if (!StartJoysticks()) return 0;
  int count = SDL_NumJoysticks();
  return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool JoystickReadPosition(int id, JoystickPosition& position) {
  return JoystickReadPositionEx(id, JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS, position);
}

bool JoystickGetCaps(int id, JoystickCaps& caps) {
  SDL_Joystick* joystick = OpenDevice(id);
  if (!joystick) return false;
  caps = JoystickCaps();
  caps.maxX = kAxisMaximum;
  caps.maxY = kAxisMaximum;
  caps.buttonCount = static_cast<uint32_t>(SDL_JoystickNumButtons(joystick));
  return true;
}

bool JoystickReadPositionEx(int id, uint32_t flags, JoystickPosition& position) {
  SDL_Joystick* joystick = OpenDevice(id);
  if (!joystick) return false;
  SDL_JoystickUpdate();
  position = JoystickPosition();
  if (flags & JOY_RETURNX) position.x = AxisPosition(joystick, 0);
  if (flags & JOY_RETURNY) position.y = AxisPosition(joystick, 1);
  if (flags & JOY_RETURNBUTTONS) position.buttons = ButtonBits(joystick);
  return true;
}

void JoystickCloseAll() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {  // SDL already shut down, and closed them itself
    OpenedDevices().clear();
    return;
  }
  for (auto& entry : OpenedDevices())
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(entry.second)) SDL_JoystickClose(joystick);
  OpenedDevices().clear();
}

int AttachVirtualJoystick() {
  if (!StartJoysticks() || VirtualJoystick()) return -1;
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
  if (index < 0) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  virtualInstance = SDL_JoystickInstanceID(joystick);
  return index;
}

bool SetVirtualJoystickAxis(int axis, int16_t value) {
  SDL_Joystick* joystick = VirtualJoystick();
  return joystick && SDL_JoystickSetVirtualAxis(joystick, axis, value) == 0;
}

bool SetVirtualJoystickButton(int button, bool down) {
  SDL_Joystick* joystick = VirtualJoystick();
  return joystick && SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0) == 0;
}

void DetachVirtualJoystick() {
  SDL_Joystick* joystick = VirtualJoystick();
  if (!joystick) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == virtualInstance) {
      SDL_JoystickClose(joystick);
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  virtualInstance = -1;
}

}  // namespace platform

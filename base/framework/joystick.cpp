// Joystick over the platform's devices: finding one, its dead zones, and polling it into bits.
#include "base/framework/joystick.h"

#include "base/common/log.h"
#include "base/framework/singleton.h"
#include "base/platform/key_state.h"

Joystick::Joystick() {
  if (platform::JoystickDeviceCount() == 0) return;
  platform::JoystickPosition probe;
  if (platform::JoystickReadPosition(0, probe))
    id = 0;
  else if (platform::JoystickReadPosition(1, probe))
    id = 1;
  LogMessage("INFO: joy init ok, id = %d\n", id);
  SetSensitivity(40);
}

Joystick::~Joystick() { platform::JoystickCloseAll(); }

void Joystick::Reset() {
  position = platform::JoystickPosition();
  bits = 0;
}

void Joystick::SetSensitivity(uint32_t percent) {
  // Above 100 the dead zone would pass the centre and the unsigned limits would wrap into a stick that is
  // always held left and up.
  sensitivity = percent > 100 ? 100 : percent;
  if (id < 0) return;
  platform::JoystickCaps caps;
  if (!platform::JoystickGetCaps(id, caps)) return;
  centreX = (caps.maxX - caps.minX) >> 1;
  centreY = (caps.maxY - caps.minY) >> 1;
  deadZoneX = centreX * sensitivity / 100;
  deadZoneY = centreY * sensitivity / 100;
}

void Joystick::Poll() {
  bits = 0;
  if (id < 0) return;
  const uint32_t flags = platform::JOY_RETURNX | platform::JOY_RETURNY | platform::JOY_RETURNBUTTONS |
                         platform::JOY_RETURNCENTERED | platform::JOY_USEDEADZONE;
  // A device that cannot be read (unplugged) gives no bits rather than its last position for ever.
  if (!platform::JoystickReadPositionEx(id, flags, position)) return;
  if (position.x < centreX - deadZoneX) bits |= kLeft;
  if (position.x > centreX + deadZoneX) bits |= kRight;
  if (position.y < centreY - deadZoneY) bits |= kUp;
  if (position.y > centreY + deadZoneY) bits |= kDown;
  const uint32_t buttons[] = {kButton1, kButton2, kButton3, kButton4};
  for (int i = 0; i < 4; ++i)
    if (position.buttons & (1u << i)) bits |= buttons[i];
}

bool Joystick::IsKeyDown(int virtualKey) const {
  switch (virtualKey) {
    case platform::VK_SPACE:
      return bits & kButton1;
    case platform::VK_LEFT:
      return bits & kLeft;
    case platform::VK_RIGHT:
      return bits & kRight;
    case platform::VK_UP:
      return bits & (kUp | kButton2);
    case platform::VK_DOWN:
      return bits & kDown;
    default:
      return false;
  }
}

Joystick* GetJoystick() { return Singleton<Joystick>::Get(); }

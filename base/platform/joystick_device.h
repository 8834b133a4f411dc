// Joysticks as the program reads them: devices 0 and 1, axes from 0 to 65535 with the centre in the middle,
// buttons as bits; and a joystick made in software for tests and scripted runs.
#pragma once
#include <cstdint>

namespace platform {

// What the device reports of its range.
struct JoystickCaps {
  uint32_t minX = 0, maxX = 0;
  uint32_t minY = 0, maxY = 0;
  uint32_t buttonCount = 0;
};

// One reading: x and y in the range of the caps, buttons as bits (bit 0 = button 1).
struct JoystickPosition {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t buttons = 0;
};

// Flags of JoystickReadPositionEx.
constexpr uint32_t JOY_RETURNX = 0x1;
constexpr uint32_t JOY_RETURNY = 0x2;
constexpr uint32_t JOY_RETURNBUTTONS = 0x80;
constexpr uint32_t JOY_RETURNCENTERED = 0x400;  // a resting stick already reads as the centre
constexpr uint32_t JOY_USEDEADZONE = 0x800;

// The number of joysticks attached now.
uint32_t JoystickDeviceCount();
// A plain reading of x, y and the buttons; false when the device does not exist or cannot be opened.
bool JoystickReadPosition(int id, JoystickPosition& position);
bool JoystickGetCaps(int id, JoystickCaps& caps);
// A fresh reading of what the flags ask for; the other fields read 0.
bool JoystickReadPositionEx(int id, uint32_t flags, JoystickPosition& position);
// Lets go of the devices that were opened.
void JoystickCloseAll();

// A software joystick with two axes and four buttons, attached after the devices that exist. Values take
// effect at the next reading. Returns its device id, or -1.
int AttachVirtualJoystick();
bool SetVirtualJoystickAxis(int axis, int16_t value);  // -32768 (left, up) to 32767 (right, down)
bool SetVirtualJoystickButton(int button, bool down);  // button 0 = button 1
void DetachVirtualJoystick();

}  // namespace platform

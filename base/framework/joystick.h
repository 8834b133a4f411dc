// Joystick: the first joystick found, polled into direction and button bits with a dead zone round the centre.
#pragma once
#include <cstdint>

#include "base/platform/joystick_device.h"

class Joystick {
 public:
  // Bits of the last poll.
  static constexpr uint32_t kLeft = 0x1, kRight = 0x2, kUp = 0x4, kDown = 0x8;
  static constexpr uint32_t kButton1 = 0x10, kButton2 = 0x20, kButton3 = 0x40, kButton4 = 0x80;

  // Opens device 0, else device 1, when the system has any joystick; logs the outcome.
  Joystick();
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  void Poll();
  void Reset();
  // Percent of the half range round the centre that counts as no direction.
  void SetSensitivity(uint32_t percent);
  // Space = button 1; Left, Right, Down = their directions; Up = up or button 2.
  bool IsKeyDown(int virtualKey) const;

  int Id() const { return id; }
  uint32_t Bits() const { return bits; }

 private:
  uint32_t sensitivity = 40;
  int id = -1;
  uint32_t deadZoneX = 0, deadZoneY = 0;
  uint32_t centreX = 0, centreY = 0;
  platform::JoystickPosition position;
  uint32_t bits = 0;
};

// The one joystick, made on first use and destroyed at exit.
Joystick* GetJoystick();

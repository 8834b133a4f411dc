// Joystick devices: readings of SDL's virtual joystick in the program's 0-65535 range, and no device at all.
#include "base/platform/joystick_device.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Expects a machine with no joystick attached. The ids cover a negative one, the first valid one
// and one beyond it.
TEST(JoystickDevice, WithoutDevicesNothingReads) {
  EXPECT_EQ(JoystickDeviceCount(), 0u);
  JoystickPosition position;
  JoystickCaps caps;
  for (int id : {-1, 0, 1}) {
    EXPECT_FALSE(JoystickReadPosition(id, position)) << id;
    EXPECT_FALSE(JoystickReadPositionEx(id, JOY_RETURNX, position)) << id;
    EXPECT_FALSE(JoystickGetCaps(id, caps)) << id;
  }
  EXPECT_FALSE(SetVirtualJoystickAxis(0, 100));
}

TEST(JoystickDevice, VirtualJoystickReadsAsAxesFromZeroAndButtonBits) {
  int id = AttachVirtualJoystick();
  ASSERT_EQ(id, 0);
  EXPECT_EQ(AttachVirtualJoystick(), -1);  // one at a time
  EXPECT_EQ(JoystickDeviceCount(), 1u);
  JoystickCaps caps;
  ASSERT_TRUE(JoystickGetCaps(id, caps));
  EXPECT_EQ(caps.minX, 0u);
  EXPECT_EQ(caps.maxX, 65535u);
  EXPECT_EQ(caps.maxY, 65535u);
  EXPECT_EQ(caps.buttonCount, 4u);

  // A reading is the axis value plus 32767, held at 0 from below: -100 gives 32667, and -32768
  // would give -1 and reads 0. The highest reading is therefore 65534, one short of maxX. Button n
  // sets bit n, so button 3 reads 0x8.
  const struct {
    int16_t x, y;
    int button;  // -1 none
    uint32_t wantX, wantY, wantButtons;
  } cases[] = {
      {0, 0, -1, 32767, 32767, 0},  // at rest: the centre of the caps' range
      {-32768, 32767, 0, 0, 65534, 0x1}, {-32767, 1, -1, 0, 32768, 0},
      {32767, -32768, 3, 65534, 0, 0x8}, {-100, 100, 1, 32667, 32867, 0x2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetVirtualJoystickAxis(0, c.x));
    ASSERT_TRUE(SetVirtualJoystickAxis(1, c.y));
    // Sets all four buttons each time, which releases the one pressed by the previous case.
    for (int b = 0; b < 4; ++b) ASSERT_TRUE(SetVirtualJoystickButton(b, b == c.button));
    JoystickPosition position;
    ASSERT_TRUE(JoystickReadPosition(id, position));
    EXPECT_EQ(position.x, c.wantX) << c.x;
    EXPECT_EQ(position.y, c.wantY) << c.y;
    EXPECT_EQ(position.buttons, c.wantButtons) << c.button;
  }

  // Only the fields asked for are filled.
  JoystickPosition position;
  // The last case still holds: x would read 32667 if it were filled, and button 1 gives 0x2.
  ASSERT_TRUE(JoystickReadPositionEx(id, JOY_RETURNBUTTONS, position));
  EXPECT_EQ(position.x, 0u);
  EXPECT_EQ(position.buttons, 0x2u);

  // Also leaves the process without a joystick, as WithoutDevicesNothingReads needs if it runs
  // later.
  DetachVirtualJoystick();
  EXPECT_EQ(JoystickDeviceCount(), 0u);
  EXPECT_FALSE(JoystickReadPosition(id, position));
  JoystickCloseAll();
}

}  // namespace

// Shared by the dialog window tests: a sink that records the commands, flat pictures in the menu folder, and a
// display on the dummy video driver.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/common/folders.h"
#include "base/framework/command_handler.h"
#include "base/framework/util.h"
#include "base/menu/windows/window.h"
#include "directdrawgraph/picture_fixture.h"

// Every command a window sends, in order.
class RecordingSink : public CommandHandler {
 public:
  bool Command(const char* name, const char* argument) override {
    commands.emplace_back(name, argument ? argument : "(null)");
    return true;
  }
  // The commands without the cursor ones, names only, with an argument after a blank when there is one.
  std::vector<std::string> Choices() const {
    std::vector<std::string> choices;
    for (const auto& [name, argument] : commands) {
      if (name == "show_a_cursor" || name == "hide_a_cursor_if_game") continue;
      choices.push_back(argument == "(null)" ? name : name + " " + argument);
    }
    return choices;
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const auto& command : commands) n += command.first == name;
    return n;
  }

  std::vector<std::pair<std::string, std::string>> commands;
};

// 565 colours that survive the BMP round trip.
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF, kYellow = 0xFFE0, kCyan = 0x07FF,
                   kMagenta = 0xF81F, kGrey = 0x8410;

// A flat picture of the menu folder, name relative to it with "/" separators.
inline void WriteMenuPicture(const std::string& name, int width, int height, uint16_t colour) {
  WritePicture("data/menu/" + name + ".bmp", width, height, [colour](int, int) { return colour; });
}

// The pictures are found through the Util service, as in the program; the display's view is the whole screen.
inline Display* OpenWindowDisplay() {
  GetGraph()->SetUtil(GetUtil());
  return OpenDisplay();
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { WindowCommandSink = &sink; }
  void TearDown() override { WindowCommandSink = nullptr; }

  static void Press(int key) { WindowKey(key, true); }
  // As the application sends a press: a move to the place first.
  static void ClickAt(int x, int y) {
    WindowMouseMove(x, y);
    WindowClick(x, y, false);
  }

  RecordingSink sink;
};

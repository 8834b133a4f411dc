// The load and save windows: the slots' names read from the save files, which slots can be chosen, and what the
// keys and the mouse send or save.
#include "base/menu/windows/save_slot_windows.h"
#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/common/text_files.h"
#include "base/platform/key_state.h"
#include "support/test_folder.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// main_window, 440 x 340, centres at (100, 70); the slots, 400 x 40, are then at (119, 137 + 44·i), back at (262, 363).
int SlotY(int slot) { return 137 + 44 * slot + 20; }
constexpr int kSlotX = 119 + 200, kBackX = 272, kBackY = 373;

size_t CountOf(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

std::string SlotPath(int slot) { return SaveSlotFileName(slot).CStr(); }

void WriteSave(int slot, const std::string& text) {
  ASSERT_TRUE(WriteTextFile(SlotPath(slot).c_str(), MiniString(text.c_str()), kScrambledText));
}

class SaveSlotWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteMenuPicture("main_window", 440, 340, kGrey);
    WriteMenuPicture("label/blank2", 400, 40, kBlue);
    WriteMenuPicture("label/blank2_a", 400, 40, kYellow);
    WriteMenuPicture("button/back", 100, 30, kBlue);
    WriteMenuPicture("button/back_a", 100, 30, kYellow);
    ASSERT_EQ(RunInTestFolder("mkdir -p data/save"), 0);
    ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  }

  static std::vector<std::string> Names(const SaveSlotWindow& window) {
    std::vector<std::string> names;
    for (const MiniString& name : window.slotNames) names.push_back(name.CStr());
    return names;
  }
  static std::vector<bool> Enabled(const SaveSlotWindow& window) {
    std::vector<bool> enabled;
    for (size_t i = 1; i <= 5; ++i) enabled.push_back(window.widgets[i]->enabled);
    return enabled;
  }
  static uint32_t Focused(const SaveSlotWindow& window) { return window.focusedWidget ? window.focusedWidget->id : 0; }

  LoadWindow load{"main_window", -1, -1};
  SaveWindow save{"main_window", -1, -1};
};

}  // namespace

TEST_F(SaveSlotWindowsTest, WithoutSavesOnlyTheAutoSlotAndBackCanBeReached) {
  ASSERT_TRUE(load.Show(false));
  EXPECT_EQ(Names(load), (std::vector<std::string>{"auto", "", "", "", ""}));
  EXPECT_EQ(Enabled(load), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Focused(load), 101u);
  Press(VK_DOWN);
  EXPECT_EQ(Focused(load), 120u) << "Down from the auto slot skips the empty ones";
  WindowMouseMove(kSlotX, SlotY(2));
  EXPECT_EQ(Focused(load), 120u) << "an empty slot takes no hover";
  ClickAt(kSlotX, SlotY(3));
  EXPECT_EQ(CurrentWindow, &load) << "nor a click";
  Press(VK_HOME);
  Press(VK_RETURN);
  // The auto slot is offered even without its file; the application's load then fails.
  EXPECT_EQ(sink.Choices(), std::vector<std::string>{"load_game " + SlotPath(0)});
  EXPECT_EQ(CurrentWindow, nullptr);
}

// Empty, truncated and garbage files are empty slots; a header with an empty name is "no name".
TEST_F(SaveSlotWindowsTest, SlotNamesFromTheSaveHeaders) {
  WriteSave(0, "qwertylevel 3 auto\n\n[\ninsect\n");
  WriteSave(1, "qwerty\n\n");
  WriteSave(2, "");
  WriteSave(3, "qwer");
  WriteSave(4, "\x01\xff garbage { } = #");
  ASSERT_TRUE(load.Show(false));
  EXPECT_EQ(Names(load), (std::vector<std::string>{"level 3 auto", "no name", "", "", ""}));
  EXPECT_EQ(Enabled(load), (std::vector<bool>{true, true, false, false, false}));

  // A header of 300 bytes without a line break gives a terminated name within the read buffer.
  WriteSave(2, "qwerty" + std::string(294, 'x'));
  WindowClearCurrent();
  ASSERT_TRUE(load.Show(false));
  EXPECT_GT(load.slotNames[2].Length(), 0u);
  EXPECT_LT(load.slotNames[2].Length(), 260u);
  EXPECT_TRUE(load.widgets[3]->enabled);
}

TEST_F(SaveSlotWindowsTest, LoadWindowKeysAndClicks) {
  WriteSave(1, "qwertymine\n\n");
  struct Case {
    const char* what;
    std::vector<int> keys;  // 0: a click on slot 1
    std::vector<std::string> sent;
    bool staysOpen;
  };
  const std::string loadSlot1 = "load_game " + SlotPath(1);
  for (const Case& c :
       {Case{"Down then Enter loads slot 1", {VK_DOWN, VK_RETURN}, {loadSlot1}, false},
        Case{"Space the same", {VK_DOWN, VK_SPACE}, {loadSlot1}, false},
        Case{"a click on the slot loads it", {0}, {loadSlot1}, false},
        Case{"Esc loads nothing", {VK_DOWN, VK_ESCAPE}, {}, false}, Case{"F10 neither", {VK_F10}, {}, false},
        Case{"End then Enter is back", {VK_END, VK_RETURN}, {}, false},
        Case{"Up at the first slot stays", {VK_UP, VK_RETURN}, {"load_game " + SlotPath(0)}, false}}) {
    SCOPED_TRACE(c.what);
    sink.commands.clear();
    WindowClearCurrent();
    ASSERT_TRUE(load.Show(false));
    for (int key : c.keys) key ? Press(key) : ClickAt(kSlotX, SlotY(1));
    EXPECT_EQ(sink.Choices(), c.sent);
    EXPECT_EQ(CurrentWindow == &load, c.staysOpen);
  }

  // A disabled slot that holds the focus does nothing on Enter.
  WindowClearCurrent();
  ASSERT_TRUE(load.Show(false));
  load.SetFocus(load.widgets[4]);
  sink.commands.clear();
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, &load);
  EXPECT_TRUE(sink.Choices().empty());
}

// Without a level in play the game refuses the save, which the window logs.
TEST_F(SaveSlotWindowsTest, SaveWindowNeverOffersTheAutoSlot) {
  WriteSave(0, "qwertyauto save\n\n");
  ASSERT_TRUE(save.Show(false));
  EXPECT_EQ(Names(save)[0], "auto save") << "still shown";
  EXPECT_EQ(Enabled(save), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(Focused(save), 102u);
  for (int key : {int(VK_UP), int(VK_HOME)}) {
    Press(key);
    EXPECT_EQ(Focused(save), 102u) << key;
  }
  WindowMouseMove(kSlotX, SlotY(0));
  EXPECT_EQ(Focused(save), 102u);
  ClickAt(kSlotX, SlotY(0));
  EXPECT_EQ(CurrentWindow, &save);
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_TRUE(sink.Choices().empty()) << "the save window sends no command";
  EXPECT_NE(ReadTestFile("test.log").find("error: save game failed " + SlotPath(1)), std::string::npos);
  EXPECT_FALSE(TestFileExists("data/save/2.sav"));

  // Esc, F10 and the back button save nothing: the game is not asked again.
  const size_t failures = CountOf(ReadTestFile("test.log"), "error: save game failed");
  for (int key : {int(VK_ESCAPE), int(VK_F10)}) {
    ASSERT_TRUE(save.Show(false));
    Press(key);
    EXPECT_EQ(CurrentWindow, nullptr);
  }
  ASSERT_TRUE(save.Show(false));
  ClickAt(kBackX, kBackY);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_EQ(CountOf(ReadTestFile("test.log"), "error: save game failed"), failures);
}

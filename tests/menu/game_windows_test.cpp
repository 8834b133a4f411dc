// The message, question and game windows as the application builds them: keys and clicks against the commands
// they send, one table per kind of window, the level-complete layouts and the heroes' animation.
#include <string>
#include <vector>

#include "base/framework/frame_timer.h"
#include "base/menu/windows/credits_window.h"
#include "base/menu/windows/game_windows.h"
#include "base/menu/windows/message_windows.h"
#include "base/menu/windows/question_windows.h"
#include "base/platform/key_state.h"
#include "window_fixture.h"

namespace {

// Backgrounds centre at: info_window (120, 130), bmn_info_window (170, 110), main_window (100, 70).
constexpr int kInfoX = 120, kInfoY = 130, kMenuX = 170, kMenuY = 110, kMainX = 100, kMainY = 70;
constexpr uint16_t kInfoColour = kGrey;

// The sizes fix where the windows lie in the 640 x 480 view: info_window is at ((640 - 400) / 2,
// (480 - 220) / 2) = (120, 130). Changing a size here moves the places that the tests click and
// the pixels they read.
void WritePictures() {
  WriteMenuPicture("info_window", 400, 220, kInfoColour);
  WriteMenuPicture("bmn_info_window", 300, 260, kGrey);
  WriteMenuPicture("main_window", 440, 340, kGrey);
  for (const char* caption : {"label/info_exit", "label/info_choose_hero", "label/level_complete", "label/blank",
                              "label/toffeeden", "label/info_game_over", "label/credits"})
    WriteMenuPicture(caption, 200, 40, kWhite);
  for (const char* button :
       {"button/yes", "button/no", "button/max", "button/maya", "button/continue", "button/back", "label/back_to_game",
        "label/load", "label/save", "label/help", "label/options", "label/exit_to_main_menu", "label/restart_level"}) {
    WriteMenuPicture(button, 100, 30, kBlue);
    // The "_a" picture is the focused look of a button, so yellow on the screen tells that a
    // button has the focus and blue that it has not.
    WriteMenuPicture(std::string(button) + "_a", 100, 30, kYellow);
  }
}

// One input: a key (pressed unless said otherwise), a click that the pointer's move precedes, or a move alone.
struct Action {
  // A virtual key code, or kClick or kMove, for which x and y count. Key codes start at 1, so 0
  // and -1 cannot be mistaken for a key.
  int key;
  bool down = true;
  int x = 0, y = 0;
};
constexpr int kClick = 0, kMove = -1;
Action Click(int x, int y) { return {kClick, true, x, y}; }
Action Move(int x, int y) { return {kMove, true, x, y}; }
Action Release(int key) { return {key, false}; }

struct Case {
  const char* what;
  std::vector<Action> actions;
  // In order and complete. An empty list means that nothing was sent, while a list with one empty
  // string means that the empty command was sent; the windows differ in this.
  std::vector<std::string> sent;  // without the cursor commands
  bool staysOpen;
};

class GameWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The pictures must be on disk before a test body builds its window.
    WritePictures();
    ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  }

  // Each case on a freshly shown window; hideCursor tells whether the close also asks to hide the cursor.
  void Run(Window& window, const std::vector<Case>& cases, bool hidesCursor) {
    for (const Case& c : cases) {
      sink.commands.clear();
      // A case that stays open leaves its window current; this drops it, so the next case does not
      // inherit it.
      WindowClearCurrent();
      ASSERT_TRUE(window.Show(false)) << c.what;
      for (const Action& a : c.actions) {
        if (a.key == kClick)
          ClickAt(a.x, a.y);
        else if (a.key == kMove)
          WindowMouseMove(a.x, a.y);
        else
          WindowKey(a.key, a.down);
      }
      EXPECT_EQ(sink.Choices(), c.sent) << c.what;
      EXPECT_EQ(CurrentWindow == &window, c.staysOpen) << c.what;
      // The cursor command is left out of Choices and so is counted here: exactly once for a close
      // that hides the cursor, and not at all while the window stays open.
      EXPECT_EQ(sink.Count("hide_a_cursor_if_game"), !c.staysOpen && hidesCursor ? 1u : 0u) << c.what;
    }
  }
};

using namespace platform;

// The yes and no buttons of the info window, and a place on its caption.
const int kYesX = kInfoX + 47 + 10, kNoX = kInfoX + 238 + 10, kButtonRowY = kInfoY + 159 + 10;

}  // namespace

TEST_F(GameWindowsTest, ExitQuestion) {
  // The last strings are the commands for yes and no, and -1, -1 centres the window. The empty no
  // command is still sent, so answering no can be told from not answering.
  YesNoWindow window("info_window", "label\\info_exit", "button\\yes", "button\\no", "exit", "", -1, -1);
  Run(window,
      {
          {"Enter at once means yes", {{VK_RETURN}}, {"exit"}, false},
          {"Space", {{VK_SPACE}}, {"exit"}, false},
          {"Y", {{'Y'}}, {"exit"}, false},
          {"N sends the empty command", {{'N'}}, {""}, false},
          {"Esc", {{VK_ESCAPE}}, {""}, false},
          {"F10", {{VK_F10}}, {""}, false},
          {"Right then Enter", {{VK_RIGHT}, {VK_RETURN}}, {""}, false},
          {"Right, Left, Enter", {{VK_RIGHT}, {VK_LEFT}, {VK_RETURN}}, {"exit"}, false},
          {"Up, Down, Home and End do nothing", {{VK_UP}, {VK_DOWN}, {VK_HOME}, {VK_END}}, {}, true},
          {"a release of Enter", {Release(VK_RETURN)}, {}, true},
          {"a click on no", {Click(kNoX, kButtonRowY)}, {""}, false},
          {"a click on yes", {Click(kYesX, kButtonRowY)}, {"exit"}, false},
          {"a click on the caption", {Click(kInfoX + 60, kInfoY + 55)}, {}, true},
          {"a click outside", {Click(5, 5)}, {}, true},
          {"hover on no, then Enter", {Move(kNoX, kButtonRowY), {VK_RETURN}}, {""}, false},
      },
      true);
  // The focus follows the pointer, and the next show starts on yes again.
  WindowClearCurrent();
  window.Show(false);
  WindowMouseMove(kNoX, kButtonRowY);
  EXPECT_EQ(window.focusedWidget, window.noButton);
  WindowMouseMove(5, 5);
  // Moving onto a place without a button leaves the focus where it was; only another button takes
  // it.
  EXPECT_EQ(window.focusedWidget, window.noButton);
  WindowClearCurrent();
  window.Show(false);
  // Show resets the focus, so Enter right after reopening means yes even if no was focused last
  // time.
  EXPECT_EQ(window.focusedWidget, window.yesButton);
}

TEST_F(GameWindowsTest, HeroSelection) {
  // Yes and no stand for the two heroes here. Unlike in the exit question, Esc and F10 send
  // nothing at all, not even the empty command.
  HeroSelectWindow window("info_window", -1, -1);
  Run(window,
      {
          {"Enter starts the boy", {{VK_RETURN}}, {"new_game boy"}, false},
          {"Y", {{'Y'}}, {"new_game boy"}, false},
          {"N", {{'N'}}, {"new_game maya"}, false},
          {"Right, Space", {{VK_RIGHT}, {VK_SPACE}}, {"new_game maya"}, false},
          {"Esc cancels", {{VK_ESCAPE}}, {}, false},
          {"F10 cancels", {{VK_F10}}, {}, false},
          {"a click on the boy", {Click(kYesX, kButtonRowY)}, {"new_game boy"}, false},
          {"a click on the girl", {Click(kNoX, kButtonRowY)}, {"new_game maya"}, false},
          {"a click outside", {Click(5, 5)}, {}, true},
          {"Down does nothing", {{VK_DOWN}}, {}, true},
      },
      true);
  // The caption sits 24 pixels higher than in the other info windows.
  EXPECT_EQ(window.captionWidget->top, kInfoY + 25);
  // A cancel does not outlive its close.
  WindowClearCurrent();
  window.Show(false);
  Press(VK_ESCAPE);
  // Drops whatever the cancelled round sent, so that the check below sees only the second round.
  // Were the cancel still remembered, Enter would close the window without starting a game.
  sink.commands.clear();
  window.Show(false);
  Press(VK_RETURN);
  EXPECT_EQ(sink.Choices(), (std::vector<std::string>{"new_game boy"}));
}

TEST_F(GameWindowsTest, InGameMenu) {
  GameMenuWindow window("bmn_info_window", -1, -1);
  // The middle part of button i: the tops start 8 pixels into the window and lie 41 apart, and 10
  // more reaches into the 30-pixel button. Button 1 covers 49 to 78 and button 2 starts at 90, so
  // row(1) + 25, at 84, falls into the gap between them.
  auto row = [](int i) { return kMenuY + 8 + 41 * i + 10; };
  // F2 and F3 send their own command first and then close with the first button's empty command,
  // whatever is focused. F1 does it the other way round, closing before it asks for help. Closing
  // this menu never asks to hide the cursor, hence the false at the end.
  Run(window,
      {
          {"Enter on the first button: back to the game", {{VK_RETURN}}, {""}, false},
          {"Esc", {{VK_ESCAPE}}, {""}, false},
          {"Down, Esc still goes back", {{VK_DOWN}, {VK_ESCAPE}}, {""}, false},
          {"F10", {{VK_F10}}, {""}, false},
          {"Down, Enter", {{VK_DOWN}, {VK_RETURN}}, {"load"}, false},
          {"Down twice", {{VK_DOWN}, {VK_DOWN}, {VK_SPACE}}, {"save"}, false},
          {"Down three times", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {"show_help"}, false},
          {"Down four times", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {"options"}, false},
          {"Down past the end stops",
           {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}},
           {"leave_through_hi_scores"},
           false},
          {"Up on the first stays", {{VK_UP}, {VK_RETURN}}, {""}, false},
          {"End", {{VK_END}, {VK_RETURN}}, {"leave_through_hi_scores"}, false},
          {"End, Up", {{VK_END}, {VK_UP}, {VK_RETURN}}, {"options"}, false},
          {"End, Home", {{VK_END}, {VK_HOME}, {VK_RETURN}}, {""}, false},
          // F1 closes as Esc does, whatever is focused, and then opens help over the same paused game.
          {"F1 closes first, then opens help", {{VK_F1}}, {"", "show_help"}, false},
          {"Down, F1", {{VK_DOWN}, {VK_F1}}, {"", "show_help"}, false},
          {"End, F1 does not leave the game", {{VK_END}, {VK_F1}}, {"", "show_help"}, false},
          {"Help focused, F1 opens help once", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_F1}}, {"", "show_help"}, false},
          {"F2 saves", {{VK_DOWN}, {VK_F2}}, {"save", ""}, false},
          {"F3 loads", {{VK_F3}}, {"load", ""}, false},
          {"a click on help", {Click(kMenuX + 60, row(3))}, {"show_help"}, false},
          {"a click on exit", {Click(kMenuX + 60, row(5))}, {"leave_through_hi_scores"}, false},
          {"a click between the buttons", {Click(kMenuX + 60, row(1) + 25)}, {}, true},
          {"a click outside", {Click(5, 5)}, {}, true},
          {"Y does nothing", {{'Y'}}, {}, true},
      },
      false);
}

TEST_F(GameWindowsTest, GameOver) {
  GameOverWindow window("info_window", -1, -1);
  const int load = kInfoY + 91 + 10;
  // Closing by F2 or F3 sends the first button's command, restart_level, even when Down has moved
  // the focus to load. Esc and F10 do not count as the first button here, as they do in the
  // in-game menu, but as the last one. F1 is not handled and leaves the window open.
  Run(window,
      {
          {"Enter restarts the level", {{VK_RETURN}}, {"restart_level"}, false},
          {"Esc leaves through the high scores", {{VK_ESCAPE}}, {"leave_through_hi_scores"}, false},
          {"F10", {{VK_F10}}, {"leave_through_hi_scores"}, false},
          {"Down, Enter", {{VK_DOWN}, {VK_RETURN}}, {"load"}, false},
          {"End, Space", {{VK_END}, {VK_SPACE}}, {"leave_through_hi_scores"}, false},
          {"F2 saves and restarts too", {{VK_DOWN}, {VK_F2}}, {"save", "restart_level"}, false},
          {"F3 loads and restarts too", {{VK_F3}}, {"load", "restart_level"}, false},
          {"no F1 here", {{VK_F1}}, {}, true},
          {"a click on load", {Click(kInfoX + 60, load)}, {"load"}, false},
          {"a click outside", {Click(5, 5)}, {}, true},
      },
      false);
}

TEST_F(GameWindowsTest, MessageCreditsAndLevelCompleteCloseWithTheirOwnCommand) {
  MessageWindow message("info_window", "label\\blank", "button\\yes", "x", -1, -1);
  // For the message windows an empty command means that nothing is sent, whereas YesNoWindow sends
  // its empty command. The cursor is still asked to hide in both.
  MessageWindow silent("info_window", "label\\blank", "button\\yes", "", -1, -1);
  LevelCompleteWindow complete("info_window", "label\\level_complete", "button\\continue", "", -1, -1);
  CreditsWindow credits("main_window", -1, -1);
  const int buttonY = kInfoY + 159 + 10;
  Run(message,
      {{"Enter", {{VK_RETURN}}, {"x"}, false}, {"a click on the button", {Click(kInfoX + 150, buttonY)}, {"x"}, false}},
      true);
  Run(silent, {{"Esc", {{VK_ESCAPE}}, {}, false}}, true);
  Run(complete,
      {{"Space", {{VK_SPACE}}, {}, false},
       {"a click on continue", {Click(kInfoX + 150, buttonY)}, {}, false},
       {"a click outside", {Click(5, 5)}, {}, true}},
      true);
  Run(credits,
      {{"Enter", {{VK_RETURN}}, {}, false},
       {"a click on back", {Click(kMainX + 170, kMainY + 300)}, {}, false},
       {"a click on the caption", {Click(kMainX + 80, kMainY + 20)}, {}, true}},
      true);

  // OnClose tells whether a command went out.
  message.Show(false);
  // WindowClose passes on what OnClose returned: true with the command "x", false when the command
  // is empty.
  EXPECT_TRUE(WindowClose(&message));
  silent.Show(false);
  EXPECT_FALSE(WindowClose(&silent));
  // With nowhere to send it, even a window that has a command reports that none went out. This
  // comes last because nothing sent after it would be recorded.
  WindowCommandSink = nullptr;
  message.Show(false);
  EXPECT_FALSE(WindowClose(&message));
}

TEST_F(GameWindowsTest, LevelCompleteShowsTheVictoryPictureAloneWithTheButtonBelowIt) {
  WritePicture("data/victory.bmp", 200, 100, [](int, int) { return kMagenta; });
  // The picture is named by its full path with backslashes and without the extension.
  const std::string victory = TestFolderProgramPath() + "data\\victory";
  LevelCompleteWindow window("info_window", "label\\level_complete", "button\\continue", "", -1, -1);
  // The cast is unchecked and relies on the button being the second widget of the window.
  ButtonWidget* button = static_cast<ButtonWidget*>(window.widgets[1]);
  struct Case {
    const char* what;
    std::string picture;
    // With the picture the top is (480 - 100) / 2 + 100 + 8 = 298; otherwise it is the ordinary
    // place, 130 + 160 = 290.
    int buttonY;
    bool pictureMode;
  } cases[] = {
      // Centred in the 640 x 480 view: the picture at (220, 190) to (420, 290), the button 8 pixels below it.
      {"the first show after a boss level", victory, 298, true},
      {"an ordinary level", "", kInfoY + 160, false},
      {"a picture that cannot be loaded", victory + "_missing", kInfoY + 160, false},
      {"a boss level again", victory, 298, true},
  };
  // One window goes through all the cases in turn, so each also checks that the layout before it
  // is undone: after the picture the button must return from 298 to 290, and a picture that fails
  // to load must not leave the window in picture mode.
  for (const Case& c : cases) {
    WindowClearCurrent();
    // The picture is set before Show, as the button's place is expected to be right as soon as the
    // window is shown.
    window.SetPicture(c.picture.c_str());
    ASSERT_TRUE(window.Show(false)) << c.what;
    EXPECT_EQ(button->left, kInfoX + 143) << c.what;
    EXPECT_EQ(button->top, c.buttonY) << c.what;
    // Black marks what Draw leaves unpainted. In picture mode the background and the caption must
    // not be drawn, so their pixels have to stay 0.
    SharedWindowSurface->Fill(0, 0, 0);
    ASSERT_TRUE(window.Draw());
    // This point, (125, 135), lies on the window's background but outside the picture, as does the
    // caption point below it. The point (230, 240) lies inside the picture and on bare background
    // when there is none.
    EXPECT_EQ(SharedWindowSurface->GetPixel(kInfoX + 5, kInfoY + 5), c.pictureMode ? 0 : kInfoColour) << c.what;
    EXPECT_EQ(SharedWindowSurface->GetPixel(kInfoX + 60, kInfoY + 55), c.pictureMode ? 0 : kWhite) << c.what;
    EXPECT_EQ(SharedWindowSurface->GetPixel(230, 240), c.pictureMode ? kMagenta : kInfoColour) << c.what;
    // Yellow shows that the button is drawn at its new place and has the focus.
    EXPECT_EQ(SharedWindowSurface->GetPixel(kInfoX + 150, c.buttonY + 5), kYellow) << c.what;
  }
}

namespace {

// Frame f of a hero sheet is filled with a colour that tells f.
uint16_t FrameColour(int frame) { return uint16_t((frame + 1) * 0x0841); }
// Undoes FrameColour: frame 8 is 9 * 0x0841, which divides evenly and gives 9 - 1 = 8. A colour
// that is no multiple gives -1, and so does black, so an unpainted pixel is never taken for a
// frame. The largest, 16 * 0x0841 = 0x8410, still fits into 16 bits.
int FrameOf(uint16_t colour) { return colour % 0x0841 ? -1 : colour / 0x0841 - 1; }

// Each sheet holds 4 x 4 frames of 64 pixels, numbered row by row: the pixel (70, 130) is in row
// 2, column 1, so in frame 2 * 4 + 1 = 9.
void WriteHeroSheets() {
  for (const char* name : {"boy_run", "boy_ss", "girl_run", "girl_ss"})
    WritePicture(std::string("data/default/") + name + ".bmp", 256, 256,
                 [](int x, int y) { return FrameColour(y / 64 * 4 + x / 64); });
}

}  // namespace

TEST_F(GameWindowsTest, TheFocusedHeroRunsAndTheOtherStandsTurningToAndFro) {
  // The sheets are written before the window is built, so they are there whenever it loads them.
  WriteHeroSheets();
  HeroSelectWindow window("info_window", -1, -1);
  ASSERT_TRUE(window.Show(false));
  struct Case {
    // A step lasts 0.2 seconds, and most times lie 0.05 past its start to keep clear of rounding.
    // A runner moves two frames a step and starts over after four: at 0.85 the boy is in step 4
    // and back at frame 8. The one who stands goes down and up again, the girl through 3, 2, 1, 0,
    // 1, 2 and the boy through 7, 6, 5, 4, 5, 6.
    float t;
    bool girlFocused;
    int boyFrame, girlFrame;
  } cases[] = {
      {0.0f, false, 8, 3},  {0.25f, false, 10, 2}, {0.45f, false, 12, 1}, {0.65f, false, 14, 0},
      {0.85f, false, 8, 1}, {1.05f, false, 10, 2}, {0.0f, true, 7, 0},    {0.45f, true, 5, 4},
      {0.65f, true, 4, 6},  {0.85f, true, 5, 0},   {1.05f, true, 6, 2},   {1.25f, true, 7, 4},
  };
  for (const Case& c : cases) {
    // Pressing the key again when that hero already has the focus changes nothing, so every case
    // can simply ask for the focus it needs.
    WindowKey(c.girlFocused ? VK_RIGHT : VK_LEFT, true);
    // The clock is set by hand and jumps back from 1.05 to 0 halfway through the table, so the
    // frames must follow from the current time alone and not from the number of draws.
    GetFrameTimer()->currentTime = c.t;
    ASSERT_TRUE(WindowDraw());
    // Reads the centre of the 64-pixel frame, the boy's at (80, 80) in the window and the girl's
    // at (270, 80).
    EXPECT_EQ(FrameOf(SharedWindowSurface->GetPixel(kInfoX + 80 + 32, kInfoY + 80 + 32)), c.boyFrame)
        << "t " << c.t << " girl focused " << c.girlFocused;
    EXPECT_EQ(FrameOf(SharedWindowSurface->GetPixel(kInfoX + 270 + 32, kInfoY + 80 + 32)), c.girlFrame)
        << "t " << c.t << " girl focused " << c.girlFocused;
  }
}

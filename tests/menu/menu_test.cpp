// The menu tree without pictures: selection by keys and by the mouse rows, execution through the command sink,
// going back, and the step time the menus see.
#include "base/menu/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/framework/command_handler.h"
#include "base/platform/key_state.h"
#include "window_fixture.h"

using namespace platform;

namespace {

class Sink : public CommandHandler {
 public:
  bool Command(const char* name, const char* argument) override {
    sent.push_back(std::string(name) + (argument ? std::string(" ") + argument : ""));
    return true;
  }
  std::vector<std::string> sent;
};

// A root screen with the main menu's list geometry, its entries 43 pixels apart from y 160.
class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new MenuScreen("", "", 0, 0, nullptr);
    root->listLeft = 165;
    root->listTop = 160;
    root->rowHeight = 43;
    for (int i = 0; i < 3; ++i) {
      std::string command = "entry" + std::to_string(i);
      root->Add(new MenuButton(("label\\e" + std::to_string(i)).c_str(), command.c_str(), 165, 160 + 43 * i, root));
    }
    sub = new MenuScreen("label\\sub", "", 165, 289, root);
    root->Add(sub);
    SetMenuRoots(root, sub);
    root->Activate();
    MenuUpdate(0.016f, 1.0f);  // the first update sets the list width
    SetMenuCommandSink(&sink);
  }
  void TearDown() override {
    SetMenuCommandSink(nullptr);
    DestroyMainMenu();
  }
  void Press(int key) { MenuKey(key, true); }

  Sink sink;
  MenuScreen* root = nullptr;
  MenuScreen* sub = nullptr;
};

}  // namespace

TEST_F(MenuTree, KeysMoveTheSelectionAndWrapAtBothEnds) {
  struct Step {
    int key;
    bool down;
    int selected;
  };
  const Step steps[] = {
      {VK_UP, true, 3},  {VK_DOWN, true, 0}, {VK_DOWN, true, 1}, {VK_DOWN, false, 1},   // releases do nothing
      {VK_END, true, 3}, {VK_HOME, true, 0}, {VK_LEFT, true, 0}, {VK_ESCAPE, true, 0},  // the root stays
  };
  for (const Step& step : steps) {
    MenuKey(step.key, step.down);
    EXPECT_EQ(root->selected, step.selected) << "key " << step.key;
    EXPECT_EQ(GetCurrentMenu(), root);
  }
}

TEST_F(MenuTree, EnterSendsTheEntrysCommandAndASubMenuBecomesCurrentUntilEsc) {
  Press(VK_DOWN);
  Press(VK_RETURN);
  Press(VK_SPACE);
  EXPECT_EQ(sink.sent, (std::vector<std::string>{"entry1", "entry1"})) << "sent with no argument";

  Press(VK_END);
  Press(VK_RETURN);
  EXPECT_EQ(GetCurrentMenu(), sub);
  EXPECT_TRUE(IsHelpMenuShown());
  EXPECT_EQ(sink.sent.size(), 2u) << "a menu entry is not a command";
  Press(VK_ESCAPE);
  EXPECT_EQ(GetCurrentMenu(), root);

  // A menu without children executes nothing and keeps its selection at 0.
  sub->Activate();
  for (int key : {VK_UP, VK_DOWN, VK_END, VK_HOME, VK_RETURN}) Press(key);
  EXPECT_EQ(sub->selected, 0);
  EXPECT_EQ(sink.sent.size(), 2u);
  EXPECT_TRUE(MenuGoBack(sub));
  EXPECT_FALSE(MenuGoBack(root));
}

TEST_F(MenuTree, MouseRowsOfTheList) {
  struct Move {
    int x, y;
    int selected;  // after the move, starting from row 2
  };
  const Move moves[] = {
      {200, 160, 0}, {200, 118, 0},                 // the rows' height less one pixel above the list selects row 0 too
      {200, 117, 2}, {200, 203, 1}, {200, 332, 2},  // the list ends after row 3
      {165, 200, 2}, {475, 200, 2}, {474, 300, 3},  // both side edges are outside
  };
  for (const Move& move : moves) {
    root->selected = 2;
    MenuMouseMove(move.x, move.y);
    EXPECT_EQ(root->selected, move.selected) << move.x << ", " << move.y;
  }
  // A click executes the selected entry only inside the list, its top edge excluded.
  root->selected = 0;
  MenuClick(200, 160, false);
  EXPECT_TRUE(sink.sent.empty());
  MenuClick(200, 161, true);
  MenuClick(200, 160 + 4 * 43, false);
  EXPECT_EQ(sink.sent, (std::vector<std::string>{"entry0"}));
}

TEST_F(MenuTree, UpdatesSeeTheStepCutToATenthAndTheClockAsItIs) {
  MenuUpdate(0.25f, 7.5f);
  EXPECT_FLOAT_EQ(GetMenuStepTime(), 0.1f);
  EXPECT_FLOAT_EQ(GetMenuClock(), 7.5f);
  MenuUpdate(-0.5f, 8.0f);
  EXPECT_FLOAT_EQ(GetMenuStepTime(), -0.5f);
  EXPECT_EQ(root->listWidth, 310);
  EXPECT_FALSE(sub->Update()) << "only the current menu updates";

  DestroyMainMenu();
  root = sub = nullptr;
  EXPECT_FALSE(MenuUpdate(0.1f, 1.0f));
  EXPECT_FALSE(MenuDraw());
  MenuKey(VK_RETURN, true);
  EXPECT_TRUE(sink.sent.empty());
}

// Drawing on the dummy driver's display, with flat pictures in the menu folder.
TEST(MenuDrawing, SelectedEntriesShowTheirSelectedLookAndFallBackWithoutIt) {
  WriteMenuPicture("label/plain", 40, 20, kGrey);
  WriteMenuPicture("label/button", 40, 20, kBlue);
  WriteMenuPicture("label/button_a", 40, 20, kYellow);
  WriteMenuPicture("label/lonely", 40, 20, kWhite);  // no "_a" picture
  Display* display = OpenWindowDisplay();
  ASSERT_NE(display, nullptr);
  Surface* screen = display->GetScreen();

  MenuScreen* root = new MenuScreen("", "", 0, 0, nullptr);
  root->Add(new MenuLabel("label\\plain", "", 10, 10, root));
  root->Add(new MenuButton("label\\button", "", 10, 40, root));
  root->Add(new MenuButton("label\\lonely", "", 10, 70, root));
  SetMenuRoots(root, nullptr);
  root->Activate();
  MenuUpdate(0.01f, 0.0f);
  EXPECT_EQ(root->Child(0)->right, 50) << "measured from its picture";
  EXPECT_EQ(root->Child(0)->bottom, 30);

  auto drawn = [&](int selected, int x, int y) {
    root->selected = selected;
    screen->Fill(0, 0, 0);
    MenuDraw();
    return PixelAt(screen, x, y);
  };
  EXPECT_EQ(drawn(1, 20, 15), kGrey) << "an unselected label is plain";
  EXPECT_NE(drawn(0, 20, 15), kGrey) << "a selected label is tinted";
  EXPECT_EQ(drawn(1, 20, 45), kYellow) << "a selected button shows its selected picture";
  EXPECT_EQ(drawn(0, 20, 45), kBlue);
  EXPECT_EQ(drawn(2, 20, 75), kWhite) << "without a selected picture the plain one, untinted";
  DestroyMainMenu();
}

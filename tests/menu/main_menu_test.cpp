// The main menu's entries and the animation of its layers, and the intro's two timed phases.
#include "base/menu/main_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/menu/help.h"
#include "base/menu/intro_screen.h"
#include "base/platform/key_state.h"

namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  // GenerateMainMenu() hands back the existing menu when there is one, so without this a test
  // would inherit the scroll position and current menu of the test before.
  void TearDown() override { DestroyMainMenu(); }
};

}  // namespace

TEST_F(MainMenuTest, SevenEntriesInTheirRowsAndTheHelpScreenThird) {
  MainMenu* menu = GenerateMainMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GenerateMainMenu(), menu);
  EXPECT_EQ(GetCurrentMenu(), menu);
  struct Row {
    const char* name;
    const char* command;
  };
  const Row rows[] = {{"label\\new_game", "select_hero"},
                      {"label\\load_game", "load"},
                      {"label\\help", "help"},
                      {"label\\options", "options"},
                      {"label\\high_scores", "show_hi_scores"},
                      {"label\\credits", "credits"},
                      {"label\\exit", "exit_app"}};
  ASSERT_EQ(menu->ChildCount(), 7);
  for (int i = 0; i < 7; ++i) {
    MenuElement* entry = menu->Child(i);
    EXPECT_EQ(std::string(entry->name.CStr()), rows[i].name);
    EXPECT_EQ(std::string(entry->command.CStr()), rows[i].command);
    EXPECT_EQ(entry->x, 165);
    // The rows run from 160 for the first entry to 160 + 43 * 6 = 418 for the last.
    EXPECT_EQ(entry->y, 160 + 43 * i);
    EXPECT_EQ(entry->parent, menu);
  }
  // The help entry is itself a screen, which is why Esc can lead from it back to this menu.
  EXPECT_NE(dynamic_cast<MenuHelpScreen*>(menu->Child(2)), nullptr);
  ShowHelpMenu();
  EXPECT_TRUE(IsHelpMenuShown());
  MenuKey(platform::VK_ESCAPE, true);
  EXPECT_EQ(GetCurrentMenu(), menu);
}

TEST_F(MainMenuTest, LayerOneScrollsTwentyPixelsASecondAndRestartsAtZero) {
  MainMenu* menu = GenerateMainMenu();
  // A step of 0.1 s is the longest the menus see, so it passes uncut: 20 * 0.1 = 2 pixels.
  MenuUpdate(0.1f, 0.0f);
  EXPECT_FLOAT_EQ(menu->scroll, 2.0f);
  EXPECT_FLOAT_EQ(menu->bob, 0.0f) << "at clock 0 layer 2's top is at 90";
  // The next step adds 20 * 0.05 = 1 pixel and reaches 640.5, past the end at 640. Subtracting 640
  // would leave 0.5.
  menu->scroll = 639.5f;
  MenuUpdate(0.05f, 0.5f);
  EXPECT_EQ(menu->scroll, 0.0f) << "it restarts at 0, it is not reduced by 640";
  // The bob follows the clock passed in, not the sum of steps: at 0.5 s it is 4 * sin(3 * 0.5).
  EXPECT_NEAR(menu->bob, 4.0f * std::sin(1.5f), 1e-4);
}

TEST(IntroScreenTest, LogoThenIntroThenEnd) {
  IntroScreen intro;
  // Logo phase: 4 s; a stall advances it by at most a second a step.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(intro.Update(5.0f, 0.0f));
    EXPECT_FLOAT_EQ(intro.logoTime, 3.0f - i);
  }
  EXPECT_FLOAT_EQ(intro.introTime, 4.0f) << "the intro time runs only in the intro phase";
  // The first of these four steps still belongs to the logo, taking its time from 0 to -1. The
  // other three bring the intro time from 4 to 1.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(intro.Update(1.0f, 0.0f));
  EXPECT_EQ(intro.logoTime, -1.0f);
  EXPECT_TRUE(intro.Update(1.0f, 0.0f)) << "the intro time reaches 0, not below, on this step";
  EXPECT_FALSE(intro.Update(1.0f, 0.0f));
  EXPECT_FALSE(intro.running);
}

TEST(IntroScreenTest, AHeldKeyEndsItOnTheSecondUpdateAndAnyKeyMessageEndsIt) {
  IntroScreen intro;
  // The key state is global, so the key is released again below; otherwise the later intro objects
  // would see it held.
  platform::SetKeyDown(platform::VK_SPACE, true);
  EXPECT_TRUE(intro.Update(0.016f, 0.0f));
  EXPECT_FALSE(intro.Update(0.016f, 0.0f));
  platform::SetKeyDown(platform::VK_SPACE, false);

  // A key the wait does not watch ends it through its message, but only once the logo has run its time.
  IntroScreen other;
  EXPECT_TRUE(other.OnKey(platform::VK_F1 + 4, false));
  EXPECT_FALSE(other.running);
  // Update() still returns true with running already false, because about 3.98 s of the logo
  // remain. The held key above ended the intro without that wait.
  EXPECT_TRUE(other.Update(0.016f, 0.0f));
  EXPECT_GT(other.logoTime, 3.9f);
  IntroScreen clicked;
  clicked.OnClick(1, 2, true);
  EXPECT_FALSE(clicked.running);
}

// Every message, question and game window drawn from the game's data set over a backdrop, as the player sees
// it; the frames are written to the build tree for people to look at.
#include <functional>
#include <memory>

#include "base/directdrawgraph/surface_16.h"
#include "base/framework/frame_timer.h"
#include "base/menu/windows/credits_window.h"
#include "base/menu/windows/game_windows.h"
#include "base/menu/windows/message_windows.h"
#include "base/menu/windows/question_windows.h"
#include "base/platform/key_state.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// The presented frame as a picture file.
void SaveShownFrame(const std::string& name) {
  Surface16Base frame(platform::kBackBufferWidth, 480);
  uint16_t* pixels = static_cast<uint16_t*>(frame.GetBits());
  for (int i = 0; i < platform::kBackBufferWidth * 480; ++i) pixels[i] = platform::BackBuffer()[i];
  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR "'"), 0);
  ASSERT_TRUE(frame.SaveBmp((std::string(TOFFEEDEN_SHOT_DIR "/") + name).c_str()));
}

// A picture of the data set over the whole screen, as the scene behind the window.
void PutScene(Display* display, const char* picture) {
  Surface* scene = GetGraph()->GetSurface((GetDataPath() + picture).CStr(), false);
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->IsEmpty()) << picture;
  display->GetScreen()->Blt(0, 0, scene, nullptr, false);
  scene->Release();
}

// A picture the window puts on screen, at its place.
struct Placed {
  Surface* picture;
  int left, top;
  std::string what;
  bool onTop;  // nothing of the window is drawn over it
  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + int(picture->GetWidth()) && y < top + int(picture->GetHeight());
  }
};

bool UnderWidget(DialogWindow* window, int x, int y) {
  for (Widget* widget : window->widgets)
    if (x >= widget->left && x < widget->right && y >= widget->top && y < widget->bottom) return true;
  return false;
}

// The shown frame: the scene faded and blurred everywhere the window puts nothing (the cursor's corner aside);
// the window's picture at its place (the boss's picture alone, centred, when a level-complete window has one),
// and its captions, whole where nothing else is drawn over them.
void ExpectDrawnOverBackdrop(DialogWindow* window, Surface* backdrop, const char* file) {
  SCOPED_TRACE(file);
  std::vector<Placed> placed;
  auto* complete = dynamic_cast<LevelCompleteWindow*>(window);
  if (complete && !complete->pictureName.Empty()) {
    Surface* boss = LoadedPicture(complete->picture);
    ASSERT_NE(boss, nullptr);
    placed.push_back({boss, (640 - int(boss->GetWidth())) / 2, (480 - int(boss->GetHeight())) / 2, "boss", false});
  } else {
    ASSERT_NE(LoadedPicture(window->background), nullptr);
    placed.push_back({LoadedPicture(window->background), window->x, window->y, "window", false});
    for (Widget* widget : window->widgets)
      if (auto* caption = dynamic_cast<ImageWidget*>(widget)) {
        ASSERT_NE(LoadedPicture(caption->image), nullptr);
        placed.push_back({LoadedPicture(caption->image), caption->left, caption->top, caption->name.CStr(), true});
      }
    // The in-game windows' caption stands above them, 54 pixels in.
    if (auto* buttons = dynamic_cast<GameButtonsWindow*>(window)) {
      ASSERT_NE(LoadedPicture(buttons->caption), nullptr);
      placed.push_back({LoadedPicture(buttons->caption), window->x + 54, window->y - 80, "caption", false});
    }
    EXPECT_GE(placed.size(), 2u) << "a window and its caption";
  }
  int backdropWrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool drawn = (x < 32 && y < 32) || UnderWidget(window, x, y);
      for (const Placed& p : placed) drawn |= p.Contains(x, y);
      if (!drawn) backdropWrong += BackPixel(x, y) != backdrop->GetPixel(x, y);
    }
  EXPECT_EQ(backdropWrong, 0) << "the blurred backdrop around the window";
  for (const Placed& p : placed) {
    int shown = 0, wrong = 0;
    for (int y = 0; y < int(p.picture->GetHeight()); ++y)
      for (int x = 0; x < int(p.picture->GetWidth()); ++x) {
        uint16_t own = p.picture->GetPixel(x, y);
        // Black is the key: the backdrop shows through; widgets lie over the window's picture.
        if (own == 0 || (!p.onTop && UnderWidget(window, p.left + x, p.top + y))) continue;
        (BackPixel(p.left + x, p.top + y) == own ? shown : wrong) += 1;
      }
    if (p.onTop)
      EXPECT_EQ(wrong, 0) << p.what;
    else
      EXPECT_GT(shown, 3 * wrong) << p.what << ": mostly its own pixels where only the window draws";
    EXPECT_GT(shown, 0) << p.what;
  }
}

struct Shot {
  const char* file;
  const char* scene;
  std::function<Window*()> make;
  std::vector<int> keys;  // pressed after the show, before the frame
};

}  // namespace

TEST_F(WindowTest, EveryWindowOverItsBackdrop) {
  ASSERT_EQ(RunInTestFolder("ln -s '" TOFFEEDEN_DATA_DIR "' data"), 0);
  Display* display = OpenWindowDisplay();
  ASSERT_NE(display, nullptr) << platform::VideoError();
  GetFrameTimer()->currentTime = 0.3f;
  const char* menuScene = "menu\\back\\layer1.jpg";
  const char* gameScene = "insect\\add_back.jpg";
  const std::string victory = std::string(GetDataPath().CStr()) + "insect\\boss_victory";
  Shot shots[] = {
      {"window_exit_question.bmp",
       menuScene,
       [] {
         return new YesNoWindow("info_window", "label\\info_exit", "button\\yes", "button\\no", "exit", "", -1, -1);
       },
       {}},
      {"window_hero_select.bmp", menuScene, [] { return new HeroSelectWindow("info_window", -1, -1); }, {}},
      {"window_hero_select_girl.bmp",
       menuScene,
       [] { return new HeroSelectWindow("info_window", -1, -1); },
       {VK_RIGHT}},
      {"window_credits.bmp", menuScene, [] { return new CreditsWindow("main_window", -1, -1); }, {}},
      {"window_game_menu.bmp", gameScene, [] { return new GameMenuWindow("bmn_info_window", -1, -1); }, {VK_DOWN}},
      {"window_game_over.bmp", gameScene, [] { return new GameOverWindow("info_window", -1, -1); }, {}},
      {"window_level_complete.bmp",
       gameScene,
       [] { return new LevelCompleteWindow("info_window", "label\\level_complete", "button\\continue", "", -1, -1); },
       {}},
      {"window_level_complete_boss.bmp",
       gameScene,
       [victory] {
         auto* window = new LevelCompleteWindow("info_window", "label\\level_complete", "button\\continue", "", -1, -1);
         window->SetPicture(victory.c_str());
         return window;
       },
       {}},
      {"window_message.bmp",
       gameScene,
       [] { return new MessageWindow("info_window", "label\\blank", "button\\yes", "", -1, -1); },
       {}},
  };
  for (const Shot& shot : shots) {
    std::unique_ptr<Window> window(shot.make());
    PutScene(display, shot.scene);
    ASSERT_TRUE(window->Show(false)) << shot.file;
    for (int key : shot.keys) Press(key);
    ASSERT_TRUE(WindowDraw());
    ASSERT_TRUE(display->Present());
    SaveShownFrame(shot.file);
    Surface16Base backdrop(640, 480);
    display->GrabViewFaded(&backdrop, 0, 0);
    backdrop.Blur();
    ExpectDrawnOverBackdrop(static_cast<DialogWindow*>(window.get()), &backdrop, shot.file);
    WindowClearCurrent();
  }
}

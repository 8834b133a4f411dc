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
      {"window_exit_question.bmp", menuScene,
       [] { return new YesNoWindow("info_window", "label\\info_exit", "button\\yes", "button\\no", "exit", "", -1, -1); },
       {}},
      {"window_hero_select.bmp", menuScene, [] { return new HeroSelectWindow("info_window", -1, -1); }, {}},
      {"window_hero_select_girl.bmp", menuScene, [] { return new HeroSelectWindow("info_window", -1, -1); }, {VK_RIGHT}},
      {"window_credits.bmp", menuScene, [] { return new CreditsWindow("main_window", -1, -1); }, {}},
      {"window_game_menu.bmp", gameScene, [] { return new GameMenuWindow("bmn_info_window", -1, -1); }, {VK_DOWN}},
      {"window_game_over.bmp", gameScene, [] { return new GameOverWindow("info_window", -1, -1); }, {}},
      {"window_level_complete.bmp", gameScene,
       [] {
         return new LevelCompleteWindow("info_window", "label\\level_complete", "button\\continue", "", -1, -1);
       },
       {}},
      {"window_level_complete_boss.bmp", gameScene,
       [victory] {
         auto* window = new LevelCompleteWindow("info_window", "label\\level_complete", "button\\continue", "", -1, -1);
         window->SetPicture(victory.c_str());
         return window;
       },
       {}},
      {"window_message.bmp", gameScene,
       [] { return new MessageWindow("info_window", "label\\blank", "button\\yes", "", -1, -1); }, {}},
  };
  for (const Shot& shot : shots) {
    std::unique_ptr<Window> window(shot.make());
    PutScene(display, shot.scene);
    ASSERT_TRUE(window->Show(false)) << shot.file;
    for (int key : shot.keys) Press(key);
    ASSERT_TRUE(WindowDraw());
    ASSERT_TRUE(display->Present());
    SaveShownFrame(shot.file);
    // The window is there: its middle is not the faded backdrop.
    Surface16Base backdrop(640, 480);
    display->GrabViewFaded(&backdrop, 0, 0);
    backdrop.Blur();
    EXPECT_NE(BackPixel(320, 240), backdrop.GetPixel(320, 240)) << shot.file;
    WindowClearCurrent();
  }
}

// The application object: construction and tear-down, the frame's sub-steps by state, and rendering.
#include "app/app.h"

#include "app/run_application.h"
#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/audio_library.h"
#include "base/framework/frame_timer.h"
#include "base/framework/key_press.h"
#include "base/framework/music_manager.h"
#include "base/framework/sound_manager.h"
#include "base/framework/util.h"
#include "base/menu/intro_screen.h"
#include "base/menu/main_menu.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"

namespace {

constexpr int32_t kScreenWidth = 640, kScreenHeight = 480;
// In seconds on the frame timer's clock. Frame compares against lastHousekeeping, so the sound
// manager is updated at most once in each such stretch.
constexpr float kHousekeepingPeriod = 10.0f;
// ResumeGame hands this to the game as its step, so the game moves on by a hundredth of a second
// however long the help was open.
constexpr float kResumeStep = 0.01f;

// Paths below the data folder, without an extension. LoadDefaultSurfaces puts GetDataPath() in
// front of each.
const char* const kDefaultSurfaces[] = {
    "default\\r0000", "default\\r0001", "default\\r0002", "default\\r0003", "default\\r0004",
    "default\\s0000", "default\\s0001", "default\\s0002", "default\\s0003", "default\\s0004",
};

// The last time the sound manager did its housekeeping, on the frame timer's clock.
float lastHousekeeping = 0.0f;

const Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

}  // namespace

// The command table is filled before the three sinks receive this object, so a command sent
// through them finds its row. The destructor clears the same three sinks, and a sink added here
// needs its counterpart there.
App::App() : options(options::kFileName, 1) {
  introScreen = GetIntroScreen();
  LogMessage("##QV App::App()\n");
  RegisterCommands();
  SetMenuCommandSink(this);
  WindowCommandSink = this;
  SetUtilCommandHandler(this);
  width = kScreenWidth;
  height = kScreenHeight;
  colourDepth = 16;
  // The value fullScreen already holds is the fallback for a missing entry. FlushOptions writes
  // the same key back as 1 or 0.
  fullScreen = options.GetInt("screen", "fullscreen", fullScreen ? 1 : 0) != 0;
  LogMessage("##QV App::App() end \n");
}

App::~App() {
  LogMessage("##QV App::~App()\n");
  // The volumes are read out of the windows member, which still exists here because members are
  // destroyed after this body ends.
  FlushOptions();
  DestroyMainMenu();
  mainMenu = nullptr;
  // Nothing may send to an App that is gone.
  SetMenuCommandSink(nullptr);
  WindowCommandSink = nullptr;
  SetUtilCommandHandler(nullptr);
}

// Without a graph or a display the remaining steps still run and only the result reports the
// failure. That is why StartIntro, EnterMainMenu and Render each test display for null.
bool App::Init() {
  if (Graph* graph = GetAppGraph()) {
    graph->SetUtil(GetUtil());
    display = graph->CreateDisplay(GetWindow(), kScreenWidth, kScreenHeight, fullScreen, 16);
  }
  GetFrameTimer()->Tick();
  LoadDefaultSurfaces();
  // The first frame's time is then the time the pictures took.
  GetFrameTimer()->Tick();
  StartIntro();
  mainMenu = GenerateMainMenu();
  return display != nullptr;
}

void App::OnDestroy() {
  // The game ends while the default surfaces are still held; they are released only afterwards.
  if (Game* game = GetAppGame()) game->EndGame();
  ReleaseDefaultSurfaces();
}

// ---- States

void App::StartIntro() {
  state = APP_INTRO;
  introScreen->running = true;
  introScreen->introTime = 4.0f;
  if (display) display->ResizeScreen(kScreenWidth, kScreenHeight);
}

void App::StartFade() { state = APP_FADE; }

// The end of the fade comes through here. Unlike ReturnToMainMenu it sets the screen size again
// and doesn't call ShowMainMenu, since Init has already generated the menu.
void App::EnterMainMenu() {
  state = APP_MAIN_MENU;
  ShowACursor();
  GetUtil()->PlayMusic("menu", 255, true);
  if (display) display->ResizeScreen(kScreenWidth, kScreenHeight);
}

void App::ReturnToMainMenu() {
  ShowACursor();
  GetUtil()->PlayMusic("menu", 255, true);
  state = APP_MAIN_MENU;
  ShowMainMenu();
}

void App::ResumeGame() {
  state = APP_GAME;
  HideACursor();
  // The menu was drawn to the screen while the help was open, so the info panel and every main
  // tile are marked for redrawing before play goes on.
  infoPanelRefresh = true;
  Graph* graph = GetAppGraph();
  if (Tiles* tiles = graph ? graph->GetMainTiles() : nullptr) tiles->InvalidateAll();
  if (Game* game = GetAppGame()) game->Update(kResumeStep, GetFrameTimer()->currentTime);
}

// ---- Options and pictures

void App::ApplyAudioOptions() {
  int music = options.GetInt("audio", "music_volume", options::kAudioMusicVolumeDefault);
  int sound = options.GetInt("audio", "sound_volume", options::kAudioSoundVolumeDefault);
  SetMusicVolume(music);
  GetMusicManager()->SetVolume(255);
  SetSoundVolume(sound);
  // The options window gets the same numbers because FlushOptions takes the volumes from that
  // window, not from the file. Without these two lines the next flush would overwrite the stored
  // volumes with whatever the window held.
  windows.options.SetMusicVolume(music);
  windows.options.SetSoundVolume(sound);
}

void App::FlushOptions() {
  options.WriteInt("audio", "music_volume", windows.options.GetMusicVolume());
  options.WriteInt("audio", "sound_volume", windows.options.GetSoundVolume());
  options.WriteInt("screen", "fullscreen", fullScreen ? 1 : 0);
}

void App::LoadDefaultSurfaces() {
  for (const char* name : kDefaultSurfaces) LoadDefaultSurface((GetDataPath() + name).CStr(), false);
}

void App::LoadDefaultSurface(const char* path, bool flip) {
  Graph* graph = GetAppGraph();
  // A picture that can't be had is left out, so the list holds no null and ReleaseDefaultSurfaces
  // can call Release on each entry unchecked.
  if (Surface* surface = graph ? graph->GetSurface(path, flip) : nullptr) defaultSurfaces.PushBack(surface);
}

void App::ReleaseDefaultSurfaces() {
  for (Surface* surface : defaultSurfaces) surface->Release();
  // Emptying the list keeps a second call from releasing the same surfaces twice.
  defaultSurfaces.Clear();
}

// ---- Frames

int App::GetStepCount(float dt) {
  // A frame that took no time still gets one step, and the division below never sees zero.
  if (dt == 0.0f) return 1;
  float f = 1.0f / dt;
  // The thresholds are frame rates: dt = 0.04 gives f = 25 and 2 steps, dt = 0.08 gives 12.5 and 3
  // steps, dt = 0.2 gives 5 and 4 steps.
  if (f > 30.0f) return 1;
  if (f > 20.0f) return 2;
  if (f > 10.0f) return 3;
  return 4;
}

float App::GetStepClock(float cur, float dt, int i, int n) {
  // With cur = 10, dt = 0.04 and n = 2 the clocks are 10.00 and 10.02. Step 0 gets cur itself, and
  // the last step stays one step short of cur + dt.
  return cur + dt * static_cast<float>(i) / static_cast<float>(n);
}

bool App::Frame() {
  tGTTimer* timer = GetFrameTimer();
  const float cur = timer->currentTime, prev = timer->previousTime;
  WindowUpdate(cur - prev, cur);
  // The intro is left undisturbed. The time is noted even when there is no sound manager, so the
  // next try also waits a full period.
  if (state != APP_INTRO && cur - lastHousekeeping > kHousekeepingPeriod) {
    lastHousekeeping = cur;
    if (SoundManager* sounds = GetUtil()->GetSoundManager()) sounds->Update();
  }
  const float dt = cur - prev;
  const int n = GetStepCount(dt);
  const float stepTime = dt / static_cast<float>(n);
  // Step reads the state afresh each time, so when an early sub-step changes it, the remaining
  // ones of this frame already run in the new state.
  for (int i = 0; i < n; ++i) Step(stepTime, GetStepClock(cur, dt, i, n));
  return true;
}

void App::Step(float stepTime, float stepClock) {
  switch (state) {
    case APP_INTRO:
      if (!introScreen->Update(stepTime, stepClock)) StartFade();
      break;
    case APP_FADE:
      // The fade counts down in seconds from 2.0. A pressed key drops it to -1, and the next
      // sub-step then takes the else branch and opens the menu.
      if (fade > 0.0f) {
        fade -= stepTime;
        if (IsAnyKeyPressed()) fade = -1.0f;
      } else {
        fade = -1.0f;
        // RenderFade draws the intro picture for as long as the state is APP_FADE, so the images
        // may go only when the fade is over.
        introScreen->ReleaseImages();
        EnterMainMenu();
      }
      break;
    case APP_HELP_OVER_GAME:
      // The help may have been closed through the menu itself. The game then resumes and the break
      // skips the menu step; otherwise the help is stepped like the main menu.
      if (!IsHelpMenuShown()) {
        ResumeGame();
        break;
      }
      [[fallthrough]];
    case APP_MAIN_MENU:
      if (!CurrentWindow) MenuUpdate(stepTime, stepClock);
      break;
    case APP_GAME: {
      Game* game = GetAppGame();
      // An open dialog window pauses the game, as nothing is updated until CurrentWindow is null
      // again.
      if (!game || CurrentWindow) break;
      if (game->IsGameOver()) {
        // Back on the menu the music plays and the cursor shows, as on every return to it.
        ReturnToMainMenu();
      } else {
        game->OnFrame(framesLastSecond);
        game->Update(stepTime, stepClock);
      }
      break;
    }
    default:
      break;
  }
}

// ---- Rendering

bool App::Render() {
  // Comes before the display test, so the title is kept up even when nothing can be drawn.
  ShowFps();
  if (!display) return false;
  int32_t x = 0, y = 0;
  Game* game = GetAppGame();
  switch (state) {
    case APP_INTRO:
      display->SetViewRect(&kWholeScreen);
      introScreen->Draw();
      break;
    case APP_FADE:
      display->SetViewRect(&kWholeScreen);
      MainMenuDraw();
      RenderFade();
      break;
    case APP_MAIN_MENU:
    case APP_HELP_OVER_GAME:
      display->SetViewRect(&kWholeScreen);
      MainMenuDraw();
      break;
    case APP_GAME:
      if (game) {
        // The panel position becomes the place in the back buffer where the view is copied below;
        // the other states copy to (0, 0).
        x = game->GetPanelX();
        y = game->GetPanelY();
        game->Draw();
      }
      break;
    default:
      break;
  }
  // When WindowDraw returns true, the copy and the info panel are skipped and only Present runs.
  // infoPanelRefresh then stays set until the panel is really drawn.
  if (!WindowDraw()) {
    Rect view;
    display->GetViewRect(&view);
    display->DrawToBack(x, y, display->GetScreen(), &view);
    if (game && state == APP_GAME) {
      game->DrawInfoPanel(infoPanelRefresh);
      infoPanelRefresh = false;
    }
  }
  display->Present();
  return true;
}

// The intro picture fades out over the main menu.
void App::RenderFade() {
  // Two seconds map onto the blend range: fade 1.0 gives 128, and 2.0 gives 256. The clamp below
  // makes that 255, because 256 would wrap to 0 in the uint8_t and hide the picture at the start.
  int alpha = fade <= 0.0f ? 0 : static_cast<int>(fade * 256.0f * 0.5f);
  alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
  Surface* picture = introScreen->introPicture.Get();
  Surface* screen = display->GetScreen();
  if (picture && screen) screen->BltBlend(0, 0, picture, nullptr, static_cast<uint8_t>(alpha), true);
}

void App::ShowFps() {
  // The title is rewritten only while the running frame counter stands at zero, not on every
  // frame, and only in debug mode.
  if (framesThisSecond != 0.0f || !IsDebugMode()) return;
  platform::SetWindowText(window, (title + StringFormat("  fps = %d", framesLastSecond)).CStr());
}

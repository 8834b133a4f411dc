// App: the one application object. It owns what the shell shows (the intro, the main menu, the dialog
// windows), steps the current state every frame, draws it, routes the input and runs the string commands.
#pragma once
#include <cstdint>

#include "app/app_windows.h"
#include "base/common/ini_file.h"
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/framework/command_handler.h"
#include "base/framework/framework_window.h"

class Display;
class Game;
class Graph;
class IntroScreen;
class MainMenu;
class Surface;

enum AppState : int32_t {
  APP_INTRO = 0,
  APP_FADE = 1,
  APP_MAIN_MENU = 2,
  APP_HELP_OVER_GAME = 3,
  APP_GAME = 4,
};

class App;

// One row of the command table: the argument of the command's last call is kept for its handler.
struct CommandEntry {
  MiniString name;
  void (App::*handler)() = nullptr;
  MiniString argument;
};

class App : public FrameworkWindow, public CommandHandler {
 public:
  App();
  ~App() override;

  bool Init() override;
  void OnDestroy() override;
  bool Render() override;
  bool Frame() override;
  void OnActivate(bool active, platform::MessageLong lParam) override;
  void OnDisplayChange(uint32_t bitsPerPixel, uint32_t width, uint32_t height) override;
  void OnKey(int virtualKey, bool down, bool systemKey, int repeat, uint32_t flags) override;
  void OnChar(int character, int repeat) override;
  void OnMouseMove(int x, int y, uint32_t keyFlags) override;
  void OnMouseButton(int button, bool down, bool doubleClick, int x, int y, uint32_t keyFlags) override;
  bool OnSetCursor(platform::WindowHandle window, int hitTest, int mouseMessage) override;
  // Runs the named command at once; false when the table has no such name.
  bool Command(const char* name, const char* argument) override;

  // 1 to 4 steps for a frame of dt seconds: more, shorter steps as the frame rate falls.
  static int GetStepCount(float dt);
  // The clock of step i of n: the steps run from the frame's current time forward.
  static float GetStepClock(float cur, float dt, int i, int n);

  void StartIntro();
  void StartFade();
  void EnterMainMenu();
  void ResumeGame();
  void ApplyAudioOptions();
  void FlushOptions();
  void LoadDefaultSurfaces();
  void LoadDefaultSurface(const char* path, bool flip);
  void ReleaseDefaultSurfaces();
  void ShowFps();

  bool AddCommand(const char* name, void (App::*handler)());
  MiniString GetCommandArg(const char* name) const;
  void RegisterCommands();

  bool ScaleMouse(int& x, int& y);
  bool WantsOwnCursor();
  void ShowACursor();
  void HideACursor();
  void HideACursorIfGame();
  void SwitchScreenMode();

  int32_t GetState() const { return state; }
  bool IsFullScreenMode() const { return fullScreen; }

 private:
  // The step of the current state, one of a frame's sub-steps.
  void Step(float stepTime, float stepClock);
  // The main menu as the current menu, in state 2, with its music and the cursor.
  void ReturnToMainMenu();
  void RenderFade();

  // The command handlers, in the order of the table.
  void CmdNewGame();
  void CmdLoadGame();
  void CmdExit();
  void CmdExitApp();
  void CmdLeaveToMainMenu();
  void CmdRestartLevel();
  void CmdGameOver();
  void CmdLeaveThroughHiScores();
  void CmdStartLevelComplete();
  void CmdShowHiScores();
  void CmdLoad();
  void CmdSave();
  void CmdOptions();
  void CmdCredits();
  void CmdSelectHero();
  void CmdShowHelp();
  void CmdSwitchScreenMode();
  void CmdFlushOptions();
  void CmdShowACursor();
  void CmdHideACursor();
  void CmdHideACursorIfGame();

  Display* display = nullptr;
  int32_t state = APP_INTRO;
  IntroScreen* introScreen = nullptr;
  MainMenu* mainMenu = nullptr;
  AppWindows windows;
  IniFile options;
  MiniVector<CommandEntry> commands;
  bool infoPanelRefresh = true;
  MiniVector<Surface*> defaultSurfaces;
  float fade = 2.0f;
};

// The graphics factory and the running game as the shell holds them; null when a holder is empty.
Graph* GetAppGraph();
Game* GetAppGame();

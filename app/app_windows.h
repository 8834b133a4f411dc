// The App's eleven dialog windows and the calls through which it drives the open one.
//
// STAND-INS, to be replaced by the dialog windows: each window here shows its background picture centred over
// the faded view and closes at a key or a click, sending the command of the choice it closes with. Up and Down
// move between the choices, Enter, Space and a click close with the focused one, Esc and F10 with the window's
// cancel choice, Y and N with its yes and no choices. The App touches these only where it creates, opens and
// drives its windows (AppWindows, the Dialog* functions and the window calls of its commands).
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/common/mini_string.h"
#include "base/menu/image_handle.h"

class CommandHandler;

struct WindowChoice {
  const char* command;   // "" sends nothing
  const char* argument;  // null for none
};

class StandInWindow {
 public:
  static constexpr int kMostChoices = 6;
  StandInWindow(const char* name, const char* background, bool hideCursor,
                std::initializer_list<WindowChoice> choices, int cancelChoice = 0, int yesChoice = -1,
                int noChoice = -1);
  virtual ~StandInWindow();
  // Opens the window over the game (true) or over the menus.
  virtual bool Show(bool overGame);
  void Close(int choice);
  virtual void OnKey(int virtualKey, bool down);
  void OnClick(int x, int y, bool doubleClick);
  bool Draw();

 protected:
  MiniString name;
  ImageHandle background;
  bool hideCursor;
  WindowChoice choices[kMostChoices] = {};
  int choiceCount = 0;
  int focus = 0;
  int cancelChoice;
  int yesChoice;
  int noChoice;
};

// Chooses the boy as soon as it opens, until the hero choice can be shown.
class HeroSelectWindow : public StandInWindow {
 public:
  HeroSelectWindow();
  bool Show(bool overGame) override;
};

class LevelCompleteWindow : public StandInWindow {
 public:
  LevelCompleteWindow();
  void SetPicture(const char* name);
};

class HiScoresWindow : public StandInWindow {
 public:
  HiScoresWindow();
  bool ShowScores(bool overGame, bool nameEntry);
};

// Keeps the volumes it is given, so that they are written back unchanged.
class OptionsWindow : public StandInWindow {
 public:
  OptionsWindow();
  void SetMusicVolume(int volume) { musicVolume = volume; }
  void SetSoundVolume(int volume) { soundVolume = volume; }
  int GetMusicVolume() const { return musicVolume; }
  int GetSoundVolume() const { return soundVolume; }

 private:
  int musicVolume = 0;
  int soundVolume = 0;
};

// The eleven windows, in the order the App builds them.
struct AppWindows {
  AppWindows();
  ~AppWindows();
  LevelCompleteWindow levelComplete;
  StandInWindow message;
  StandInWindow gameMenu;
  StandInWindow gameOver;
  StandInWindow yesNo;
  HiScoresWindow hiScores;
  StandInWindow credits;
  StandInWindow load;
  StandInWindow save;
  OptionsWindow options;
  HeroSelectWindow heroSelect;
};

// The receiver of the windows' commands; null drops them.
void SetDialogCommandSink(CommandHandler* sink);
bool IsDialogOpen();
bool DialogUpdate(float dt, float clock);
// Draws the open window into the back buffer; false when none is open.
bool DialogDraw();
void DialogKey(int virtualKey, bool down);
void DialogChar(uint8_t character);
void DialogMouseMove(int x, int y);
void DialogClick(int x, int y, bool doubleClick);

// The App's eleven dialog windows, built once at (-1, -1) so that each is centred at its first show.
//
// STAND-INS, to be replaced by the high-score, load, save and options windows: each shows its background
// picture and closes at Enter, Esc, Space, F10 or a click anywhere, sending its one command.
#pragma once
#include "base/menu/windows/credits_window.h"
#include "base/menu/windows/game_windows.h"
#include "base/menu/windows/message_windows.h"
#include "base/menu/windows/question_windows.h"

class StandInWindow : public DialogWindow {
 public:
  StandInWindow(const char* name, const char* background, const char* command);
  bool Show(bool overGame) override;
  // Sends the command unless it is empty.
  bool OnClose() override;
  void OnClick(int x, int y, bool doubleClick) override;

 protected:
  MiniString name;
  MiniString command;
};

class StandInHiScores : public StandInWindow {
 public:
  StandInHiScores();
  bool ShowScores(bool overGame, bool nameEntry);
};

// Keeps the volumes it is given, so that they are written back unchanged.
class StandInOptions : public StandInWindow {
 public:
  StandInOptions();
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
  LevelCompleteWindow levelComplete;
  MessageWindow message;
  GameMenuWindow gameMenu;
  GameOverWindow gameOver;
  YesNoWindow yesNo;
  StandInHiScores hiScores;
  CreditsWindow credits;
  StandInWindow load;
  StandInWindow save;
  StandInOptions options;
  HeroSelectWindow heroSelect;
};

inline bool IsDialogOpen() { return CurrentWindow != nullptr; }

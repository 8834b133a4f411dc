// The App's eleven dialog windows, built once at (-1, -1) so that each is centred at its first show.
#pragma once
#include "base/menu/windows/credits_window.h"
#include "base/menu/windows/game_windows.h"
#include "base/menu/windows/hi_scores_window.h"
#include "base/menu/windows/message_windows.h"
#include "base/menu/windows/options_window.h"
#include "base/menu/windows/question_windows.h"
#include "base/menu/windows/save_slot_windows.h"

// The eleven windows, in the order the App builds them.
struct AppWindows {
  AppWindows();
  LevelCompleteWindow levelComplete;
  MessageWindow message;
  GameMenuWindow gameMenu;
  GameOverWindow gameOver;
  YesNoWindow yesNo;
  HiScoresWindow hiScores;
  CreditsWindow credits;
  LoadWindow load;
  SaveWindow save;
  OptionsWindow options;
  HeroSelectWindow heroSelect;
};

inline bool IsDialogOpen() { return CurrentWindow != nullptr; }

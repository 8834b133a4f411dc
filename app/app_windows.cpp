// The App's dialog windows with their backgrounds and pictures.
#include "app/app_windows.h"

// C++ builds the members in the order the struct declares them, so this list keeps that order.
// Only yesNo is given a second button picture, and its "exit" matches a name in the command table.
AppWindows::AppWindows()
    : levelComplete("info_window", "label\\level_complete", "button\\continue", "", -1, -1),
      message("info_window", "label\\blank", "button\\yes", "", -1, -1),
      gameMenu("bmn_info_window", -1, -1),
      gameOver("info_window", -1, -1),
      yesNo("info_window", "label\\info_exit", "button\\yes", "button\\no", "exit", "", -1, -1),
      hiScores("main_window", -1, -1),
      credits("main_window", -1, -1),
      load("main_window", -1, -1),
      save("main_window", -1, -1),
      options("win_options", -1, -1),
      heroSelect("info_window", -1, -1) {}

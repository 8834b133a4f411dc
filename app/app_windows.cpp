// The App's dialog windows, and the stand-ins for those still to come.
#include "app/app_windows.h"

#include "base/common/log.h"

StandInWindow::StandInWindow(const char* windowName, const char* background, const char* windowCommand)
    : DialogWindow(background, -1, -1), name(windowName), command(windowCommand) {}

bool StandInWindow::Show(bool overGame) {
  LogMessage("info: window %s shown over game = %d\n", name.CStr(), overGame ? 1 : 0);
  return DialogWindow::Show(overGame);
}

bool StandInWindow::OnClose() {
  LogMessage("info: window %s closed\n", name.CStr());
  return !command.Empty() && SendWindowCommand(command.CStr());
}

void StandInWindow::OnClick(int, int, bool) { WindowClose(this); }

StandInHiScores::StandInHiScores() : StandInWindow("HiScoresWindow", "main_window", "leave_to_main_menu") {}

bool StandInHiScores::ShowScores(bool overGame, bool nameEntry) {
  LogMessage("info: window %s name entry = %d\n", name.CStr(), nameEntry ? 1 : 0);
  return Show(overGame);
}

StandInOptions::StandInOptions() : StandInWindow("OptionsWindow", "win_options", "flush_options") {}

AppWindows::AppWindows()
    : levelComplete("info_window", "label\\level_complete", "button\\continue", "", -1, -1),
      message("info_window", "label\\blank", "button\\yes", "", -1, -1),
      gameMenu("bmn_info_window", -1, -1),
      gameOver("info_window", -1, -1),
      yesNo("info_window", "label\\info_exit", "button\\yes", "button\\no", "exit", "", -1, -1),
      credits("main_window", -1, -1),
      load("LoadWindow", "main_window", ""),
      save("SaveWindow", "main_window", ""),
      heroSelect("info_window", -1, -1) {}

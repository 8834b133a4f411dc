// Stand-in dialog windows: a faded backdrop with the window's background picture, keys and clicks that close
// it with one of its commands.
#include "app/app_windows.h"

#include "base/common/log.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/command_handler.h"
#include "base/menu/menu.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

constexpr int32_t kScreenWidth = 640, kScreenHeight = 480;

StandInWindow* currentWindow = nullptr;
CommandHandler* commandSink = nullptr;
Surface* sharedSurface = nullptr;  // the backdrop and the window, drawn into the back buffer whole

void Send(const char* command, const char* argument) {
  if (commandSink && command && *command) commandSink->Command(command, argument);
}

Display* TheDisplay() {
  Graph* graph = GetGraph();
  return graph ? graph->GetDisplay() : nullptr;
}

}  // namespace

StandInWindow::StandInWindow(const char* windowName, const char* backgroundName, bool hide,
                             std::initializer_list<WindowChoice> list, int cancel, int yes, int no)
    : name(windowName), hideCursor(hide), cancelChoice(cancel), yesChoice(yes), noChoice(no) {
  background.Set((GetMenuFolder() + backgroundName).CStr(), false);
  for (const WindowChoice& choice : list)
    if (choiceCount < kMostChoices) choices[choiceCount++] = choice;
}

StandInWindow::~StandInWindow() {
  if (currentWindow == this) currentWindow = nullptr;
}

bool StandInWindow::Show(bool overGame) {
  Graph* graph = GetGraph();
  if (!sharedSurface && graph) sharedSurface = graph->NewSurface(kScreenWidth, kScreenHeight);
  Display* display = TheDisplay();
  if (sharedSurface && display) {
    sharedSurface->Fill(0, 0, 0);
    display->GrabViewFaded(sharedSurface, 0, 0);
    if (Surface* picture = background.Get()) {
      sharedSurface->Blt((kScreenWidth - static_cast<int32_t>(picture->GetWidth())) / 2,
                         (kScreenHeight - static_cast<int32_t>(picture->GetHeight())) / 2, picture, nullptr, true);
    }
  }
  focus = 0;
  currentWindow = this;
  LogMessage("info: window %s shown over game = %d\n", name.CStr(), overGame ? 1 : 0);
  Send("show_a_cursor", nullptr);
  return true;
}

void StandInWindow::Close(int choice) {
  if (currentWindow != this) return;
  currentWindow = nullptr;
  PlayButtonPushSound();
  LogMessage("info: window %s closed\n", name.CStr());
  if (choice >= 0 && choice < choiceCount) Send(choices[choice].command, choices[choice].argument);
  if (hideCursor) Send("hide_a_cursor_if_game", nullptr);
}

void StandInWindow::OnKey(int virtualKey, bool down) {
  if (!down) return;
  switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE:
      Close(focus);
      break;
    case VK_ESCAPE:
    case VK_F10:
      Close(noChoice >= 0 ? noChoice : cancelChoice);
      break;
    case VK_UP:
      if (focus > 0) --focus;
      PlayButtonSelectSound();
      break;
    case VK_DOWN:
      if (focus < choiceCount - 1) ++focus;
      PlayButtonSelectSound();
      break;
    case 'Y':
      if (yesChoice >= 0) Close(yesChoice);
      break;
    case 'N':
      if (noChoice >= 0) Close(noChoice);
      break;
    default:
      break;
  }
}

void StandInWindow::OnClick(int, int, bool) { Close(focus); }

bool StandInWindow::Draw() {
  Display* display = TheDisplay();
  if (!sharedSurface || !display) return false;
  return display->DrawToBack(0, 0, sharedSurface, nullptr);
}

HeroSelectWindow::HeroSelectWindow()
    : StandInWindow("HeroSelectWindow", "info_window", true, {{"new_game", "boy"}, {"new_game", "maya"}}, 0, 0, 1) {}

bool HeroSelectWindow::Show(bool overGame) {
  StandInWindow::Show(overGame);
  Close(0);
  return true;
}

LevelCompleteWindow::LevelCompleteWindow() : StandInWindow("LevelCompleteWindow", "info_window", true, {{"", nullptr}}) {}

void LevelCompleteWindow::SetPicture(const char* picture) {
  LogMessage("info: window %s picture = %s\n", name.CStr(), picture ? picture : "");
}

HiScoresWindow::HiScoresWindow()
    : StandInWindow("HiScoresWindow", "main_window", true, {{"leave_to_main_menu", nullptr}}) {}

bool HiScoresWindow::ShowScores(bool overGame, bool nameEntry) {
  LogMessage("info: window %s name entry = %d\n", name.CStr(), nameEntry ? 1 : 0);
  return Show(overGame);
}

OptionsWindow::OptionsWindow()
    : StandInWindow("OptionsWindow", "win_options", true, {{"flush_options", nullptr}}) {}

AppWindows::AppWindows()
    : message("MessageWindow", "info_window", true, {{"", nullptr}}),
      gameMenu("GameMenuWindow", "bmn_info_window", false,
               {{"", nullptr},
                {"load", nullptr},
                {"save", nullptr},
                {"show_help", nullptr},
                {"options", nullptr},
                {"leave_through_hi_scores", nullptr}}),
      gameOver("GameOverWindow", "info_window", false,
               {{"restart_level", nullptr}, {"load", nullptr}, {"leave_through_hi_scores", nullptr}}, 2),
      yesNo("YesNoWindow", "info_window", true, {{"exit", nullptr}, {"", nullptr}}, 1, 0, 1),
      credits("CreditsWindow", "main_window", true, {{"", nullptr}}),
      load("LoadWindow", "main_window", true, {{"", nullptr}}),
      save("SaveWindow", "main_window", true, {{"", nullptr}}) {}

AppWindows::~AppWindows() {
  currentWindow = nullptr;
  if (sharedSurface) sharedSurface->Release();
  sharedSurface = nullptr;
}

void SetDialogCommandSink(CommandHandler* sink) { commandSink = sink; }
bool IsDialogOpen() { return currentWindow != nullptr; }
bool DialogUpdate(float, float) { return currentWindow != nullptr; }
bool DialogDraw() { return currentWindow ? currentWindow->Draw(), true : false; }

void DialogKey(int virtualKey, bool down) {
  if (currentWindow) currentWindow->OnKey(virtualKey, down);
}

void DialogChar(uint8_t) {}
void DialogMouseMove(int, int) {}

void DialogClick(int x, int y, bool doubleClick) {
  if (currentWindow) currentWindow->OnClick(x, y, doubleClick);
}

// The App's command table: the named commands of the menus, the dialog windows and the game, and what each does.
#include "app/app.h"
#include "app/run_application.h"
#include "base/framework/hi_score_table.h"
#include "base/framework/util.h"
#include "base/menu/menu.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"

// Keeps the table that ties command names to App methods, and runs them. RegisterCommands fills it
// through AddCommand, which scans every row and refuses a name already present, so the first
// registration stands. Command finds a row by exact name, stores the argument in it and calls the
// handler; a handler that needs the argument reads it back with GetCommandArg. Handlers share the
// App's state value, and most pass "state is APP_GAME" to the window they open.
bool App::AddCommand(const char* name, void (App::*handler)()) {
  for (const CommandEntry& entry : commands)
    if (entry.name == MiniString(name)) return false;
  CommandEntry& entry = commands.EmplaceBack();
  entry.name = name;
  entry.handler = handler;
  return true;
}

// Returns a copy of the text stored by the last Command call for that name. A name without a row
// and a row not yet called with an argument both give a default or empty text, so a handler can't
// tell the two apart.
MiniString App::GetCommandArg(const char* name) const {
  for (const CommandEntry& entry : commands)
    if (entry.name == MiniString(name)) return entry.argument;
  return MiniString();
}

void App::RegisterCommands() {
  AddCommand("new_game", &App::CmdNewGame);
  AddCommand("load_game", &App::CmdLoadGame);
  AddCommand("exit", &App::CmdExit);
  AddCommand("exit_app", &App::CmdExitApp);
  AddCommand("leave_to_main_menu", &App::CmdLeaveToMainMenu);
  AddCommand("restart_level", &App::CmdRestartLevel);
  AddCommand("game_over", &App::CmdGameOver);
  AddCommand("leave_through_hi_scores", &App::CmdLeaveThroughHiScores);
  AddCommand("start_level_complete", &App::CmdStartLevelComplete);
  AddCommand("show_hi_scores", &App::CmdShowHiScores);
  AddCommand("load", &App::CmdLoad);
  AddCommand("save", &App::CmdSave);
  AddCommand("options", &App::CmdOptions);
  AddCommand("credits", &App::CmdCredits);
  AddCommand("select_hero", &App::CmdSelectHero);
  AddCommand("show_help", &App::CmdShowHelp);
  AddCommand("switch_screen_mode", &App::CmdSwitchScreenMode);
  AddCommand("flush_options", &App::CmdFlushOptions);
  AddCommand("show_a_cursor", &App::CmdShowACursor);
  AddCommand("hide_a_cursor", &App::CmdHideACursor);
  AddCommand("hide_a_cursor_if_game", &App::CmdHideACursorIfGame);
}

bool App::Command(const char* name, const char* argument) {
  if (!name) return false;
  MiniString wanted(name);
  for (size_t i = 0; i < commands.Size(); ++i) {
    if (!(commands[i].name == wanted)) continue;
    // Stored before the call because the handler takes no parameters and reads it from the row. A
    // null argument is stored as "", which also wipes the text of an earlier call.
    commands[i].argument = argument ? argument : "";
    // The table never changes after construction, so the row outlives a nested command.
    (this->*commands[i].handler)();
    return true;
  }
  return false;
}

void App::CmdNewGame() {
  state = APP_GAME;
  HideACursor();
  Game* game = GetAppGame();
  if (!game) return;
  MiniString hero = GetCommandArg("new_game");
  // Any argument other than "boy" or "maya" leaves the hero type as it was, so a new game can
  // start without naming a hero.
  if (hero == MiniString("boy"))
    game->SetHeroType(HERO_BOY);
  else if (hero == MiniString("maya"))
    game->SetHeroType(HERO_GIRL);
  GetUtil()->StopMusic();
  game->SetGraph(GetAppGraph());
  game->NewGame();
}

void App::CmdLoadGame() {
  MiniString path = GetCommandArg("load_game");
  Game* game = GetAppGame();
  if (path.Empty() || !game) {
    GetUtil()->StopMusic();
    return;
  }
  // The music is left to the load: a good save plays its world's music, a refused one leaves the menu's or the
  // level's playing.
  game->SetGraph(GetAppGraph());
  // State and cursor change only after the load succeeds; a refused file leaves the player in the
  // menu or level where the command was given.
  if (game->LoadGame(path.CStr())) {
    state = APP_GAME;
    HideACursor();
  }
}

// Closes at once, with no question and no AutoSave; exit_app is the command that asks first.
void App::CmdExit() { platform::DestroyWindow(window); }

void App::CmdExitApp() { windows.yesNo.Show(state == APP_GAME); }

void App::CmdLeaveToMainMenu() {
  ShowACursor();
  // Outside APP_GAME only the cursor call above takes effect. This includes APP_HELP_OVER_GAME,
  // where the game is still held behind the help.
  if (state != APP_GAME) return;
  GetUtil()->StopMusic();
  if (Game* game = GetAppGame()) {
    // The save has to come before EndGame, while there is still a running game to write.
    game->AutoSave();
    game->EndGame();
  }
  GetUtil()->PlayMusic("menu", 255, true);
  state = APP_MAIN_MENU;
  ShowMainMenu();
}

void App::CmdRestartLevel() {
  Game* game = GetAppGame();
  if (state == APP_GAME && game) game->RestartLevel();
}

void App::CmdGameOver() {
  ShowACursor();
  windows.gameOver.Show(state == APP_GAME);
}

void App::CmdLeaveThroughHiScores() {
  ShowACursor();
  Game* game = GetAppGame();
  uint32_t score = game ? static_cast<uint32_t>(game->GetScore()) : 0;
  HiScoreTable* table = GetHiScoreTable();
  // A score that doesn't qualify goes straight to the main menu. A qualifying one is added first,
  // so that the window opens with the new row already in the table. Without a game the score
  // counts as 0.
  if (!table->IsHiScore(score)) {
    CmdLeaveToMainMenu();
    return;
  }
  table->Add("", score);
  windows.hiScores.ShowScores(state == APP_GAME, true);
}

void App::CmdStartLevelComplete() {
  ShowACursor();
  // The command's argument names the picture, which is set before Show so the window opens with
  // it.
  windows.levelComplete.SetPicture(GetCommandArg("start_level_complete").CStr());
  windows.levelComplete.Show(state == APP_GAME);
}

void App::CmdShowHiScores() {
  ShowACursor();
  windows.hiScores.ShowScores(state == APP_GAME, false);
}

void App::CmdLoad() {
  ShowACursor();
  windows.load.Show(state == APP_GAME);
}

void App::CmdSave() {
  ShowACursor();
  windows.save.Show(state == APP_GAME);
}

void App::CmdOptions() {
  ShowACursor();
  windows.options.Show(state == APP_GAME);
}

void App::CmdCredits() {
  ShowACursor();
  windows.credits.Show(state == APP_GAME);
}

void App::CmdSelectHero() { windows.heroSelect.Show(false); }

void App::CmdShowHelp() {
  // Only help opened from the game changes the state. OnKey relies on this: Escape in
  // APP_HELP_OVER_GAME resumes the game, while help opened from the main menu stays in
  // APP_MAIN_MENU.
  if (state == APP_GAME) state = APP_HELP_OVER_GAME;
  ShowACursor();
  ShowHelpMenu();
}

void App::CmdSwitchScreenMode() { SwitchScreenMode(); }
void App::CmdFlushOptions() { FlushOptions(); }
void App::CmdShowACursor() { ShowACursor(); }
void App::CmdHideACursor() { HideACursor(); }
void App::CmdHideACursorIfGame() { HideACursorIfGame(); }

// The program's entry and exit road: the start-up report, the save folder, and the run of the App.
#pragma once

#include "base/platform/messages.h"

class App;
class Game;
class Graph;

// Fills the two module holders with the graphics factory and the game; the program does it before the start-up
// report, once the object types are registered. The holders are emptied at exit.
void InitAppModules();
// Puts these two in the holders instead (null empties one).
void SetAppModules(Graph* graph, Game* game);
// Makes the data folder's "save" folder when nothing is there, logging the outcome; never fatal.
void CreateSaveFolder();
// Builds the App, opens its window and runs the loop; false when the window or the display could not be made.
bool RunApplication();
// The running App's window, for the audio start-up; null while no App runs or it has no window yet.
platform::WindowHandle GetAppWindow();
// The App published while RunApplication owns it, or null.
App* GetRunningApp();
// "debug_mode" anywhere in the command line, letter case as written; asked afresh each time.
bool IsDebugMode();
// The start-up report, the save folder and the run; always 0.
int ToffeedenMain();

// Scripted runs: input, time and snapshots from a script file instead of a person, the clock and the devices.
//
//   # comment
//   step 16                 virtual milliseconds per loop pass (default 16)
//   seed 12345              the calendar time (which seeds the random numbers)
//   at 10 key 13 press      down at pass 10, up at pass 11; also down, up; a code or a key name
//   at 12 char a            one character
//   at 20 mouse 320 240     move, in 640 x 480 coordinates
//   at 21 click left        also right, middle; "double" after it for a double click
//   at 40 shot out/menu.bmp save the frame last presented by pass 40, as a 24-bit BMP
//   at 30 window 1280 960   make the windowed window's inner size 1280 x 960
//   at 900 quit             close the window as the close button does
//
// Passes count from 0; "at" lines come in pass order. Without a quit line the window is closed in the pass
// after the last line's events.
#pragma once
#include <string>

namespace platform {

// Starts the run of the script that TOFFEEDEN_SCRIPT names, when it names one. Returns false, after writing
// every line that cannot be read to standard error, when the script is refused.
bool StartScriptFromEnvironment();
// The same with the script's text; the refusals are appended to errors, one line each.
bool StartScript(const std::string& text, const std::string& name, std::string& errors);
bool IsScriptedRun();
// True when a shot could not be written or was never reached.
bool ScriptShotFailed();

// Used by the message pump. Before each take: the shots due after the pass that just ran are taken, and the
// next pass's events are queued once.
void ScriptQueueDueMessages();
// Nothing waits: an idle pass runs, and the virtual clock moves one step.
void ScriptPassRuns();
// The quit message was taken; shots still due are taken from the last frame.
void ScriptLoopEnds();
// A scripted run writes "script <name>: pass <n> title <text>" to standard error.
void ScriptNoteTitle(const char* text);

}  // namespace platform

// Reading a script and feeding it to the message pump pass by pass, on the virtual clock.
#include "base/platform/script.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/platform/clock.h"
#include "base/platform/files.h"
#include "base/platform/input_messages.h"
#include "base/platform/key_state.h"
#include "base/platform/message_queue.h"
#include "base/platform/sdl_window.h"
#include "base/platform/video.h"
#include "base/platform/window.h"

namespace platform {
namespace {

// Reads a script into events and shots held in pass order, then plays them through the layer's
// message queue while a virtual clock supplies the time. StartScript fills a local ScriptRun and
// copies it to the shared run once every line was accepted; the functions below it work on run
// alone. Before each take ScriptQueueDueMessages saves the shots of the finished pass and then
// queues the events of the next one. ScriptPassRuns closes a pass once nothing waits, and
// ScriptLoopEnds settles the remaining shots when the loop is over.
constexpr uint32_t kDefaultStep = 16;
constexpr int64_t kDefaultCalendarTime = 1000000000;  // any fixed moment does; this one is in 2001
// Keeps pass + 1, used for releases and the closing event, far from overflow.
constexpr int64_t kLastPass = 100000000;

// One event or shot. Which fields count depends on kind: x and y are a 640 x 480 position for
// kMouse but a width and height for kResize, and path belongs to kShot alone.
struct Action {
  enum Kind { kKey, kChar, kMouse, kButton, kShot, kClose, kResize } kind = kKey;
  int64_t pass = 0;
  int code = 0;  // virtual key, character or button (0 left, 1 middle, 2 right)
  bool down = false;
  bool doubleClick = false;
  int32_t x = 0;
  int32_t y = 0;
  std::string path;
};

// The whole state of a run. A default-constructed one is inactive, which is how StartScript clears
// a refused script.
struct ScriptRun {
  bool active = false;
  std::string name;
  uint32_t step = kDefaultStep;
  int64_t calendarTime = kDefaultCalendarTime;
  std::vector<Action> events;  // in pass order
  std::vector<Action> shots;   // in pass order
  // Both cursors only move forward, so the lists have to be sorted by pass before the run starts.
  size_t nextEvent = 0;
  size_t nextShot = 0;
  int64_t pass = 0;  // the pass about to run
  // Set once the events of pass were queued, cleared when ScriptPassRuns moves on to the next
  // pass.
  bool passQueued = false;
  // -1 while no finished pass waits for its shots.
  int64_t shotsDueAfter = -1;  // the pass that just ran, until its shots are taken
  int32_t mouseX = 0;          // the scripted mouse position, 640 x 480
  int32_t mouseY = 0;
  // The keys held by the events queued so far. A pass's events are all queued before the first is dispatched,
  // so the dispatched key state would not yet show an Alt pressed earlier in the same pass.
  bool keyHeld[256] = {};
  bool shotFailed = false;
};

ScriptRun run;

struct KeyName {
  const char* name;
  int code;
};
// Matched exactly, in lower case, and after numbers were tried. F1 to F12 are worked out in
// ReadKey instead.
const KeyName kKeyNames[] = {
    {"enter", VK_RETURN}, {"esc", VK_ESCAPE},  {"space", VK_SPACE}, {"left", VK_LEFT},
    {"up", VK_UP},        {"right", VK_RIGHT}, {"down", VK_DOWN},   {"insert", VK_INSERT},
    {"home", VK_HOME},    {"end", VK_END},     {"pause", VK_PAUSE}, {"y", 'Y'},
    {"n", 'N'},
};

// The offset lets a shot's path be cut from the raw line with its inner blanks intact.
struct Word {
  std::string text;
  size_t start;
};

std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave i at start, so no empty word is stored; the readers
    // index text[0] on that promise.
    if (i > start) words.push_back(Word{line.substr(start, i - start), start});
  }
  return words;
}

// Takes plain decimal digits without a sign, up to and including limit. The value means something
// only when true is returned.
bool ReadNumber(const std::string& text, int64_t limit, int64_t& value) {
  // Eighteen digits fit in an int64_t, so the multiplication below cannot overflow, even when the
  // limit is INT64_MAX.
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}

// Takes a code from 1 to 254, a name of the table, or f1 to f12. The range keeps the code a valid
// index into keyHeld. A lone digit is a code, so "7" means virtual key 7 and the digit key has to
// be written 55.
bool ReadKey(const std::string& text, int& code) {
  int64_t number;
  if (ReadNumber(text, 254, number) && number >= 1) {
    code = static_cast<int>(number);
    return true;
  }
  for (const KeyName& key : kKeyNames)
    if (text == key.name) {
      code = key.code;
      return true;
    }
  // "f5" gives VK_F1 + 4; "f0" and "f13" fall outside 1 to 12 and stay unknown.
  if (text.size() >= 2 && text.size() <= 3 && text[0] == 'f' && ReadNumber(text.substr(1), 12, number) && number >= 1) {
    code = VK_F1 + static_cast<int>(number) - 1;
    return true;
  }
  return false;
}

// The event lines ("at <pass> ..."); returns the refusal, empty when the line was read.
std::string ReadEventLine(const std::vector<Word>& words, const std::string& line, int64_t pass, ScriptRun& script) {
  const std::string& verb = words[2].text;
  // ReadLine has already made sure of three words, so this cannot wrap around.
  size_t arguments = words.size() - 3;
  Action action;
  action.pass = pass;
  if (verb == "key") {
    if (arguments != 2) return "key wants a key and press, down or up";
    if (!ReadKey(words[3].text, action.code)) return "unknown key '" + words[3].text + "'";
    const std::string& how = words[4].text;
    if (how != "press" && how != "down" && how != "up") return "unknown key action '" + how + "'";
    action.kind = Action::kKey;
    action.down = how != "up";
    script.events.push_back(action);
    // The list holds a copy of the press, so the same object can be turned into the release. That
    // release may lie behind later lines of the script, which is why StartScript sorts.
    if (how == "press") {
      action.down = false;
      action.pass = pass + 1;
      script.events.push_back(action);
    }
  } else if (verb == "char") {
    // One byte is wanted: an accented letter in UTF-8 takes two and is refused, and a blank cannot
    // be given because it separates words.
    if (arguments != 1 || words[3].text.size() != 1) return "char wants one character";
    action.kind = Action::kChar;
    action.code = static_cast<unsigned char>(words[3].text[0]);
    script.events.push_back(action);
  } else if (verb == "mouse") {
    int64_t x, y;
    if (arguments != 2 || !ReadNumber(words[3].text, kBackBufferWidth - 1, x) ||
        !ReadNumber(words[4].text, kBackBufferHeight - 1, y))
      return "mouse wants x 0-639 and y 0-479";
    action.kind = Action::kMouse;
    action.x = static_cast<int32_t>(x);
    action.y = static_cast<int32_t>(y);
    script.events.push_back(action);
  } else if (verb == "click") {
    if (arguments < 1 || arguments > 2) return "click wants left, middle or right, and maybe double";
    const std::string& button = words[3].text;
    action.code = button == "left" ? 0 : button == "middle" ? 1 : button == "right" ? 2 : -1;
    if (action.code < 0) return "unknown button '" + button + "'";
    if (arguments == 2 && words[4].text != "double") return "unexpected '" + words[4].text + "'";
    action.kind = Action::kButton;
    // A double click is press, release, double press; the last release comes a pass later so a held
    // button can be seen for one pass.
    action.down = true;
    script.events.push_back(action);
    if (arguments == 2) {
      action.down = false;
      script.events.push_back(action);
      action.down = true;
      action.doubleClick = true;
      script.events.push_back(action);
      // The release that follows must not carry the double-click mark.
      action.doubleClick = false;
    }
    action.down = false;
    action.pass = pass + 1;
    script.events.push_back(action);
  } else if (verb == "shot") {
    if (arguments < 1) return "shot wants a file name";
    action.kind = Action::kShot;
    // Everything from the fourth word on is the path, so "at 40 shot out/main menu.bmp" names the
    // file "out/main menu.bmp".
    action.path = line.substr(words[3].start);
    while (!action.path.empty() && (action.path.back() == ' ' || action.path.back() == '\t')) action.path.pop_back();
    // Shots have a list of their own because they are taken after their pass has run, while events
    // are queued before it.
    script.shots.push_back(action);
  } else if (verb == "window") {
    int64_t width, height;
    if (arguments != 2 || !ReadNumber(words[3].text, 8192, width) || !ReadNumber(words[4].text, 8192, height) ||
        width < 1 || height < 1)
      return "window wants a width and a height from 1 to 8192";
    action.kind = Action::kResize;
    action.x = static_cast<int32_t>(width);
    action.y = static_cast<int32_t>(height);
    script.events.push_back(action);
  } else if (verb == "quit") {
    if (arguments != 0) return "quit wants nothing after it";
    action.kind = Action::kClose;
    script.events.push_back(action);
  } else {
    return "unknown event '" + verb + "'";
  }
  return "";
}

// Returns the refusal, empty when the line was accepted; blank lines and comments count as
// accepted. lastPass carries the highest pass so far from one call to the next.
std::string ReadLine(const std::string& line, int64_t& lastPass, ScriptRun& script) {
  std::vector<Word> words = SplitWords(line);
  if (words.empty() || words[0].text[0] == '#') return "";
  const std::string& command = words[0].text;
  int64_t number;
  if (command == "step") {
    if (words.size() != 2 || !ReadNumber(words[1].text, 60000, number) || number < 1)
      return "step wants milliseconds from 1 to 60000";
    script.step = static_cast<uint32_t>(number);
    return "";
  }
  if (command == "seed") {
    if (words.size() != 2 || !ReadNumber(words[1].text, INT64_MAX, number)) return "seed wants a number";
    script.calendarTime = number;
    return "";
  }
  if (command != "at") return "unknown command '" + command + "'";
  if (words.size() < 3) return "at wants a pass and an event";
  const std::string& passText = words[1].text;
  // Only the wording differs: "-5" is called a negative pass, while "-x" falls through to the bad
  // pass below.
  if (passText[0] == '-' && ReadNumber(passText.substr(1), INT64_MAX, number)) return "negative pass " + passText;
  if (!ReadNumber(passText, kLastPass, number)) return "bad pass '" + passText + "'";
  // An equal pass is fine; several lines may share one and keep their order.
  if (number < lastPass) return "pass " + passText + " comes after pass " + std::to_string(lastPass);
  std::string refusal = ReadEventLine(words, line, number, script);
  // A refused line leaves lastPass alone, so one mistake does not make the correct lines after it
  // look out of order.
  if (refusal.empty()) lastPass = number;
  return refusal;
}

// Script lines go to a terminal: a NUL would cut the messages and control bytes would garble it, so every byte
// that is not printable ASCII is shown as "\xNN".
std::string Printable(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : text) {
    // A plain char may be negative from 0x80 up, and the shift below would then index kHex out of
    // bounds.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}

bool IsQuit(const Action& action) { return action.kind == Action::kClose; }

void Post(const Message& message) { PostMessage(message.window, message.message, message.wParam, message.lParam); }

// Turns one event into posted messages and keeps the scripted key and mouse state in step. Events
// must arrive in run order, since a key or click depends on those before it.
void QueueEvent(const Action& action, WindowRecord* window) {
  int32_t x, y;
  switch (action.kind) {
    case Action::kKey: {
      // Read before the update: a second down without an up between them is reported as a repeat,
      // a release never is.
      bool wasHeld = run.keyHeld[action.code];
      run.keyHeld[action.code] = action.down;
      // Alt is looked up after the update, so the press of Alt itself already counts as Alt held.
      Post(KeyMessage(window, action.code, action.down, run.keyHeld[VK_MENU], action.down && wasHeld));
      return;
    }
    case Action::kChar:
      Post(CharMessage(window, static_cast<uint8_t>(action.code)));
      return;
    case Action::kMouse:
      // The position is remembered in 640 x 480 units and only the locals are converted, so a
      // later click is converted afresh for the window as it is then.
      run.mouseX = x = action.x;
      run.mouseY = y = action.y;
      LogicalToClient(window, x, y);
      Post(SetCursorMessage(window, HTCLIENT, WM_MOUSEMOVE));
      Post(MouseMoveMessage(window, x, y));
      return;
    case Action::kButton:
      // A click has no position of its own: it lands where the last mouse event went, or at 0, 0
      // before the first.
      x = run.mouseX;
      y = run.mouseY;
      LogicalToClient(window, x, y);
      Post(ButtonMessage(window, action.code, action.down, action.doubleClick, x, y));
      return;
    case Action::kClose:
      Post(Message{window, WM_CLOSE, 0, 0});
      return;
    case Action::kResize:
      // Called directly while the pass is being queued, before the messages posted for the same
      // pass are dispatched.
      SetClientSize(window, action.x, action.y);
      return;
    case Action::kShot:
      return;
  }
}

// Takes every shot up to and including the pass. The cursor also moves past a shot that failed, so
// each is tried and reported once.
void TakeShots(int64_t upToPass) {
  for (; run.nextShot < run.shots.size() && run.shots[run.nextShot].pass <= upToPass; ++run.nextShot) {
    const Action& shot = run.shots[run.nextShot];
    // The program runs in its own folder; a shot named relatively belongs where the script was started.
    std::string path = shot.path[0] == '/' ? shot.path : OsPath(StartFolder().c_str()) + shot.path;
    // Missing folders of the path are made, so a script can name an output folder of its own.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      // The search starts at 1 to skip a leading slash: "/a/b/c.bmp" makes "/a", then "/a/b", and
      // leaves the file name alone.
      std::string folder = path.substr(0, slash);
      if (!IsFolder(folder.c_str())) CreateFolder(folder.c_str());
    }
    if (!SavePresentedFrameBmp(path.c_str())) {
      fprintf(stderr, "script %s: shot %s at pass %lld could not be written\n", Printable(run.name).c_str(),
              Printable(shot.path).c_str(), static_cast<long long>(shot.pass));
      run.shotFailed = true;
    }
  }
}

}  // namespace

// Reads on after a refusal so that errors lists every bad line of the script in one go.
bool StartScript(const std::string& text, const std::string& name, std::string& errors) {
  ScriptRun script;
  script.name = name;
  int64_t lastPass = 0;
  bool ok = true;
  size_t start = 0;
  for (int lineNumber = 1; start < text.size(); ++lineNumber) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string refusal = ReadLine(line, lastPass, script);
    if (!refusal.empty()) {
      std::string message = "script " + name + " line " + std::to_string(lineNumber) + ": " + refusal + ": " + line;
      // The line break is added after Printable, which would otherwise show it as "\x0a".
      errors += Printable(message) + "\n";
      ok = false;
    }
    start = end + 1;
  }
  if (!ok) {
    // Also drops a run that was started earlier.
    run = ScriptRun();
    return false;
  }
  // Derived events (releases) may fall a pass later than lines after them; keep line order within a pass.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const Action& a, const Action& b) { return a.pass < b.pass; });
  // The added close comes one pass after the last event or shot, counting derived releases: a lone
  // click at 21 is released at 22 and the window closes at 23. An empty script closes in pass 0.
  // Its pass is the highest, so appending keeps the order.
  if (std::none_of(script.events.begin(), script.events.end(), IsQuit)) {
    Action close;
    close.kind = Action::kClose;
    int64_t last = -1;
    if (!script.events.empty()) last = script.events.back().pass;
    if (!script.shots.empty()) last = std::max(last, script.shots.back().pass);
    close.pass = last + 1;
    script.events.push_back(close);
  }
  script.active = true;
  // Has to come before the clock is set up, which reads the calendar time from run.
  run = script;
  UseVirtualClock(kFirstTick, run.calendarTime);
  return true;
}

bool StartScriptFromEnvironment() {
  const char* path = getenv("TOFFEEDEN_SCRIPT");
  // No script named means an ordinary run, not a refusal.
  if (!path || !*path) return true;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    fprintf(stderr, "script %s: cannot be read\n", Printable(path).c_str());
    return false;
  }
  std::string errors;
  bool ok = StartScript(text, path, errors);
  fputs(errors.c_str(), stderr);
  return ok;
}

bool IsScriptedRun() { return run.active; }

bool ScriptShotFailed() { return run.shotFailed; }

void ScriptQueueDueMessages() {
  if (!run.active) return;
  // Shots come before the new events, while the last frame presented is still that of the finished
  // pass.
  if (run.shotsDueAfter >= 0) {
    TakeShots(run.shotsDueAfter);
    run.shotsDueAfter = -1;
  }
  if (run.passQueued) return;
  run.passQueued = true;
  WindowRecord* window = TheWindow();
  // When the window is gone the cursor still advances, so its events are dropped rather than kept
  // for later.
  for (; run.nextEvent < run.events.size() && run.events[run.nextEvent].pass <= run.pass; ++run.nextEvent)
    if (IsLiveWindow(window)) QueueEvent(run.events[run.nextEvent], window);
}

void ScriptPassRuns() {
  if (!run.active) return;
  // The shots wait for the next ScriptQueueDueMessages. With step 16, closing pass 10 sets this to
  // 10, makes 11 the current pass and moves the clock by 16.
  run.shotsDueAfter = run.pass;
  ++run.pass;
  run.passQueued = false;
  AdvanceVirtualClock(run.step);
}

void ScriptLoopEnds() {
  if (!run.active) return;
  // The pass the loop ended in was never closed by ScriptPassRuns, so its shots are still due. If
  // it ended in pass 900, a shot at 900 is taken here and one at 901 is reported below.
  TakeShots(run.pass);
  for (; run.nextShot < run.shots.size(); ++run.nextShot) {
    fprintf(stderr, "script %s: shot %s at pass %lld never came: the window closed at pass %lld\n",
            Printable(run.name).c_str(), Printable(run.shots[run.nextShot].path).c_str(),
            static_cast<long long>(run.shots[run.nextShot].pass), static_cast<long long>(run.pass));
    run.shotFailed = true;
  }
}

// The number is the current value of pass, which ScriptPassRuns has already raised: after pass 10
// was closed, a title is noted under 11.
void ScriptNoteTitle(const char* text) {
  if (!run.active) return;
  fprintf(stderr, "script %s: pass %lld title %s\n", run.name.c_str(), static_cast<long long>(run.pass), text);
}

}  // namespace platform

// What the object model reads of the running game: the time of the current step and the display's view.
#pragma once

// left, top, right, bottom in level pixels.
struct GameRect {
  int left;
  int top;
  int right;
  int bottom;
};

// Seconds of the current play step; the running game sets it at the start of every step.
extern float GameClock;

// The running game hands its display's view over through a reader; without one the view is empty.
using ViewRectReader = bool (*)(GameRect* view);
void SetViewRectReader(ViewRectReader reader);
// The view rectangle of the game's display; false, with an empty rectangle, while there is none.
bool GetGameViewRect(GameRect* view);

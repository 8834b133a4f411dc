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

class GameObject;
class Graph;
class Util;

// The running game hands its services over through readers, so the object model does not depend on it; without
// a reader (or before the game has the service) they read as null.
using GameUtilReader = Util* (*)();
using GameGraphReader = Graph* (*)();
void SetGameServiceReaders(GameUtilReader utilReader, GameGraphReader graphReader);
Util* GetGameUtil();
Graph* GetGameGraph();

// The running game's "wake a sleeping object within 800 pixels of a hero", which every newly made object goes
// through; without one nothing is woken.
using NearHeroWaker = void (*)(GameObject* object);
void SetNearHeroWaker(NearHeroWaker waker);
void WakeIfNearHero(GameObject* object);

// IntroScreen: the logo, its cross-fade into the intro picture, and the intro picture until its time runs out
// or the player presses something.
#pragma once

#include "base/menu/image_handle.h"

class IntroScreen {
 public:
  IntroScreen();
  // False once the intro has ended.
  bool Update(float stepTime, float clock);
  bool Draw();
  // Gives both pictures back; their names stay.
  void ReleaseImages();
  // Any key, pressed or released, and any button end the intro.
  bool OnKey(int virtualKey, bool down);
  bool OnClick(int x, int y, bool doubleClick);

  bool running = true;
  float introTime = 4.0f;
  ImageHandle introPicture;
  float logoTime = 4.0f;
  ImageHandle logoPicture;
};

// The one intro screen, made on the first call (its end is registered to run at exit).
IntroScreen* GetIntroScreen();
// Deletes the intro screen and forgets it.
void DestroyIntroScreen();

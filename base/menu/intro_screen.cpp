// The intro: two timed phases and the drawing of the logo, the cross-fade and the intro picture.
#include "base/menu/intro_screen.h"

#include <cstdlib>
#include <new>

#include "base/common/fatal.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/framework/key_press.h"
#include "base/menu/menu.h"

namespace {

// Runs the intro on two countdowns, first logoTime and then introTime, which Update lowers and
// Draw never changes. Draw picks the logo, the cross-fade or the intro picture from logoTime
// alone. GetIntroScreen makes the single instance on demand, and DestroyIntroScreen also clears
// the pointer, so a later call would build a fresh one.
constexpr float kLongestStep = 1.0f;  // a stall advances the intro by at most a second a step
constexpr float kFadeTime = 2.0f;     // the logo's last two seconds cross-fade into the intro picture

IntroScreen* theIntroScreen = nullptr;

}  // namespace

IntroScreen::IntroScreen() {
  introPicture.Set((GetMenuFolder() + "intro").CStr(), false);
  logoPicture.Set((GetMenuFolder() + "logo").CStr(), false);
}

bool IntroScreen::Update(float stepTime, float) {
  float d = stepTime > kLongestStep ? kLongestStep : stepTime;
  if (logoTime > 0.0f) {
    logoTime -= d;
    if (IsAnyKeyPressed()) logoTime = -1.0f;
    return true;
  }
  logoTime = -1.0f;
  if (IsAnyKeyPressed()) introTime = -1.0f;
  // Tested before the step is taken off, so the update that brings introTime below zero still
  // counts as running and the next one ends the intro.
  if (introTime < 0.0f) running = false;
  introTime -= d;
  return running;
}

bool IntroScreen::Draw() {
  Surface* intro = introPicture.Get();
  if (!intro) return false;
  Surface* screen = GetMenuScreenSurface();
  if (!screen) return true;
  Surface* logo = logoPicture.Get();
  if (!logo) return false;
  if (logoTime > kFadeTime) {
    screen->Blt(0, 0, logo, nullptr, false);
  } else if (logoTime > 0.0f) {
    screen->Blt(0, 0, intro, nullptr, false);
    // Maps the last two seconds to opacity: 1.0 left gives 128, and 2.0 gives 256, which the clamp
    // holds at 255 because the cast to uint8_t would turn it into 0.
    int alpha = TruncToInt(logoTime * 256.0f / 2.0f);
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    screen->BltBlend(0, 0, logo, nullptr, static_cast<uint8_t>(alpha), true);
  } else {
    screen->Blt(0, 0, intro, nullptr, false);
  }
  return true;
}

void IntroScreen::ReleaseImages() {
  introPicture.Release();
  logoPicture.Release();
}

bool IntroScreen::OnKey(int, bool) {
  running = false;
  return true;
}

bool IntroScreen::OnClick(int, int, bool) {
  running = false;
  return true;
}

IntroScreen* GetIntroScreen() {
  if (!theIntroScreen) {
    theIntroScreen = new (std::nothrow) IntroScreen;
    if (!theIntroScreen) OutOfMemory("singleton::init()", "base\\framework\\singleton", 15);
    atexit(DestroyIntroScreen);
  }
  return theIntroScreen;
}

void DestroyIntroScreen() {
  delete theIntroScreen;
  theIntroScreen = nullptr;
}

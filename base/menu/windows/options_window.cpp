// The options window.
#include "base/menu/windows/options_window.h"

#include <initializer_list>

#include "base/common/folders.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/audio_library.h"
#include "base/framework/music_manager.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

// Lets the player set two volumes by keys or clicks and switch the screen mode. Each volume is
// held twice, as a 0 to 255 value for the settings and as a percent level that places the knob.
// SetSoundVolume and SetMusicVolume derive the level from a stored volume, while ChangeSound and
// ChangeMusic go from level to volume and also apply it to the audio. OnKey acts on the focused
// widget, and OnClick tests the slider boxes first, which match the drawn window only after the
// first Show has moved them.
constexpr int kStep = 5, kTopLevel = 99;
constexpr uint8_t kKnobAlpha = 230;

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
// Both conversions round down, so a round trip can lose a step: volume 128 gives level 50, and
// level 50 gives volume 127.
int LevelOf(int volume) { return Clamp(volume, 0, 255) * 100 / 255; }
int VolumeOf(int level) { return level * 255 / 100; }

// Here SetSoundVolume is the audio function; inside the class the same name would find the member,
// which only stores the value.
void ApplySoundLevel(int level) { SetSoundVolume(VolumeOf(level)); }

void ApplyMusicLevel(int level) {
  SetMusicVolume(VolumeOf(level));
  // The playing music takes the new scale at once.
  GetMusicManager()->SetVolume(255);
}

int32_t Width(Surface* s) { return int32_t(s->GetWidth()); }
int32_t Height(Surface* s) { return int32_t(s->GetHeight()); }

}  // namespace

OptionsWindow::OptionsWindow(const char* background, int32_t x, int32_t y) : DialogWindow(background, x, y) {
  const MiniString menu = GetMenuPath();
  track.Set((menu + "line_options").CStr(), false);
  soundKnob.Set((menu + "star_orange").CStr(), false);
  musicKnob.Set((menu + "star_red").CStr(), false);
  fullScreenPicture.Set((menu + "button\\fullscr").CStr(), false);
  fullScreenActive.Set((menu + "button\\fullscr_a").CStr(), false);
  AddImage(100, 72, 14, "label\\options");
  soundButton = AddButton(101, 72, 100, "label\\sound", "", false);
  musicButton = AddButton(102, 72, 200, "label\\music", "", false);
  screenButton = AddButton(103, 161, 300, "button\\window", "switch_screen_mode", false);
  backButton = AddButton(120, 161, 393, "button\\back", "", false);
}

void OptionsWindow::SetSoundVolume(int volume) {
  soundVolume = Clamp(volume, 0, 255);
  soundLevel = LevelOf(soundVolume);
}

void OptionsWindow::SetMusicVolume(int volume) {
  musicVolume = Clamp(volume, 0, 255);
  musicLevel = LevelOf(musicVolume);
}

void OptionsWindow::ChangeSound(int level) {
  // Steps past the ends stop there: 97 + 5 becomes 99, which is volume 99 * 255 / 100 = 252, and 3
  // - 5 becomes 0.
  soundLevel = Clamp(level, 0, kTopLevel);
  soundVolume = VolumeOf(soundLevel);
  ApplySoundLevel(soundLevel);
}

void OptionsWindow::ChangeMusic(int level) {
  musicLevel = Clamp(level, 0, kTopLevel);
  musicVolume = VolumeOf(musicLevel);
  ApplyMusicLevel(musicLevel);
}

bool OptionsWindow::Show(bool overGame) {
  // Read before the base Show, so nothing it does to the flag can affect the test below. The
  // sliders start relative to the window and must be moved by its position exactly once.
  bool first = firstShow;
  if (widgets.Size() >= 2) SetFocus(soundButton);
  bool shown = DialogWindow::Show(overGame);
  if (first) {
    for (Slider* slider : {&soundSlider, &musicSlider}) {
      slider->left += x;
      slider->right += x;
      slider->top += y;
      slider->bottom += y;
    }
  }
  return shown;
}

bool OptionsWindow::OnClose() {
  SendWindowCommand("flush_options");
  return true;
}

bool OptionsWindow::IsFullScreen() const {
  Graph* graph = GetGraph();
  Display* display = graph ? graph->GetDisplay() : nullptr;
  return display && display->IsFullScreen();
}

// The track is centred in the slider's box: a picture 200 wide in the box of 310 starts 55 past
// its left edge.
bool OptionsWindow::TrackX(const Slider& slider, int32_t* trackX, int32_t* width) {
  Surface* line = LoadedPicture(track);
  if (!line) return false;
  *width = Width(line);
  *trackX = slider.left + (slider.right - slider.left - *width) / 2;
  return true;
}

// Needs the track picture, the knob and the shared surface, all of which Draw checks first.
void OptionsWindow::DrawSlider(const Slider& slider, Surface* knob, int level) {
  Surface* line = LoadedPicture(track);
  int32_t trackX = slider.left + (slider.right - slider.left - Width(line)) / 2;
  int32_t trackY = slider.top + (slider.bottom - slider.top - Height(line)) / 2;
  SharedWindowSurface->Blt(trackX, trackY, line, nullptr, true);
  // Half the knob's width is taken off so that its middle marks the level: on a track 200 wide,
  // level 50 puts the middle 100 past trackX.
  int32_t knobX = trackX + Width(line) * level / 100 - Width(knob) / 2;
  int32_t knobY = slider.top + (slider.bottom - slider.top - Height(knob)) / 2;
  SharedWindowSurface->BltBlend(knobX, knobY, knob, nullptr, kKnobAlpha, false);
}

bool OptionsWindow::Draw() {
  bool drawn = DialogWindow::Draw();
  if (!SharedWindowSurface) return drawn;
  Surface* sound = LoadedPicture(soundKnob);
  Surface* music = LoadedPicture(musicKnob);
  if (LoadedPicture(track) && sound && music) {
    DrawSlider(soundSlider, sound, soundLevel);
    DrawSlider(musicSlider, music, musicLevel);
  }
  // Windowed, the button shows the full-screen picture: it always shows the mode it switches to.
  if (!IsFullScreen() && LoadedPicture(fullScreenPicture) && LoadedPicture(fullScreenActive))
    DrawIntoSharedSurface(screenButton->focused ? fullScreenActive : fullScreenPicture, screenButton->left,
                          screenButton->top);
  return drawn;
}

void OptionsWindow::OnKey(int key, bool down) {
  if (!down) return;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      if (focusedWidget == backButton)
        WindowClose(this);
      else if (focusedWidget == screenButton)
        SendWindowCommand("switch_screen_mode");
      break;
    case VK_ESCAPE:
    case VK_F10:
      SetFocus(backButton);
      WindowClose(this);
      break;
    case VK_HOME:
      PlayButtonSelectSound();
      if (widgets.Size() >= 2) SetFocus(soundButton);
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      int step = key == VK_LEFT ? -kStep : kStep;
      if (focusedWidget == soundButton) {
        ChangeSound(soundLevel + step);
        // Heard at the new volume.
        PlayButtonSelectSound();
      } else if (focusedWidget == musicButton) {
        ChangeMusic(musicLevel + step);
      }
      break;
    }
    default:
      MoveFocusByKey(key);
      break;
  }
}

void OptionsWindow::OnClick(int clickX, int clickY, bool doubleClick) {
  int32_t trackX, width;
  if (soundSlider.Contains(clickX, clickY) && TrackX(soundSlider, &trackX, &width) && width != 0) {
    SetFocus(soundButton);
    // The box can be wider than the track, so a click beside the track gives a value below 0 or
    // above 100, which ChangeSound clamps. A click 50 pixels into a track 200 wide is level 25.
    ChangeSound((clickX - trackX) * 100 / width);
    PlayButtonSelectSound();
  }
  if (musicSlider.Contains(clickX, clickY) && TrackX(musicSlider, &trackX, &width) && width != 0) {
    SetFocus(musicButton);
    ChangeMusic((clickX - trackX) * 100 / width);
  }
  // The slider branches above move the focus to their own labels, so one click does not both set a
  // volume and switch the mode.
  if (focusedWidget == screenButton && WindowCommandSink && screenButton->Contains(clickX, clickY))
    SendWindowCommand("switch_screen_mode");
  if (focusedWidget == backButton) DialogWindow::OnClick(clickX, clickY, doubleClick);
}

// The options window: the sound and music volume sliders, heard at once, and the switch between full screen and
// a window; closing it asks for the settings to be written.
#pragma once
#include "base/menu/windows/window.h"

class OptionsWindow : public DialogWindow {
 public:
  OptionsWindow(const char* background, int32_t x, int32_t y);

  // Volumes 0 to 255 as stored in the settings; they are not applied.
  void SetSoundVolume(int volume);
  void SetMusicVolume(int volume);
  int GetSoundVolume() const { return soundVolume; }
  int GetMusicVolume() const { return musicVolume; }

  bool Show(bool overGame) override;
  // Every way of closing sends "flush_options".
  bool OnClose() override;
  bool Draw() override;
  void OnKey(int key, bool down) override;
  void OnClick(int x, int y, bool doubleClick) override;

  struct Slider {
    int32_t left, top, right, bottom;
    bool Contains(int32_t px, int32_t py) const { return left <= px && px <= right && top <= py && py <= bottom; }
  };
  Slider soundSlider{72, 145, 382, 185};
  Slider musicSlider{72, 245, 382, 285};
  // Percent of the full volume: 0 to 100 from the settings, 0 to 99 from keys and clicks.
  int soundLevel = 0;
  int musicLevel = 100;
  ImageHandle track;
  ImageHandle soundKnob;
  ImageHandle musicKnob;
  ImageHandle fullScreenPicture;
  ImageHandle fullScreenActive;
  ButtonWidget* soundButton;
  ButtonWidget* musicButton;

 private:
  // Sets and applies a level that keys or a click chose; the stored volume follows it.
  void ChangeSound(int level);
  void ChangeMusic(int level);
  // The track's left edge on the slider, or false without the track picture.
  bool TrackX(const Slider& slider, int32_t* x, int32_t* width);
  void DrawSlider(const Slider& slider, Surface* knob, int level);
  bool IsFullScreen() const;

  // The stored volumes are kept as read, so a run that does not move a slider writes back what it read.
  int soundVolume = 0;
  int musicVolume = 255;
  ButtonWidget* screenButton;
  ButtonWidget* backButton;
};

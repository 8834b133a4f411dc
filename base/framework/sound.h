// Sound: one sound effect made from a file, played with a volume and a pan.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class Sound {
 public:
  // Volume 0-255, pan -255 (left) to 255 (right).
  virtual bool Play(int volume, int pan, bool loop) = 0;
  virtual bool Stop() = 0;
  virtual bool SetVolume(int volume) = 0;
  virtual bool IsPlaying() = 0;
  virtual bool IsLoaded() = 0;
  virtual const char* GetName() = 0;
  virtual ~Sound();
};

// A stream with a channel of its own; no stream when the audio did not start or the file did not load.
class SoundImpl : public Sound {
 public:
  explicit SoundImpl(const char* path);
  ~SoundImpl() override;
  SoundImpl(const SoundImpl&) = delete;
  SoundImpl& operator=(const SoundImpl&) = delete;

  bool Play(int volume, int pan, bool loop) override;
  bool Stop() override;
  bool SetVolume(int volume) override;
  bool IsPlaying() override;
  bool IsLoaded() override;
  const char* GetName() override;

 private:
  MiniString path;
  uint32_t stream = 0;
};

// Music: one piece of music made from a file, module or stream, that always loops.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

class Music {
 public:
  virtual bool Play(int volume, bool loop) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool IsLoaded() = 0;
  virtual const char* GetName() = 0;
  virtual void SetVolume(int volume) = 0;
  virtual int GetVolume() = 0;
  virtual ~Music();
};

// Holds a module handle or a stream handle, never both; neither when the file did not load.
class MusicImpl : public Music {
 public:
  explicit MusicImpl(const char* path);
  ~MusicImpl() override;
  MusicImpl(const MusicImpl&) = delete;
  MusicImpl& operator=(const MusicImpl&) = delete;

  // The loop flag is not used: both kinds are loaded looping.
  bool Play(int volume, bool loop) override;
  void Stop() override;
  bool IsPlaying() override;
  bool IsLoaded() override;
  const char* GetName() override;
  // 0-255, scaled by the music volume scale onto the library's 0-100.
  void SetVolume(int volume) override;
  // The library's 0-100.
  int GetVolume() override;

 private:
  uint32_t Handle() const { return module ? module : stream; }

  MiniString path;
  uint32_t module = 0;
  uint32_t stream = 0;
};

// File kinds by the lower-cased extension of the name.
bool IsModuleFile(const char* name);  // .mo3 .it .xm .s3m .mtm .mod .umx
bool IsStreamFile(const char* name);  // .wav .ogg .mp1 .mp2 .mp3

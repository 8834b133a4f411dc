// SoundManager: the sound effects, each loaded once by name and addressed by a 1-based handle (0 = none).
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/framework/sound.h"

// Handle operations on a handle outside 1..count, or on an entry without a sound, do nothing and return
// false or 0. Volume 0-255, pan -255..255.
class SoundManager {
 public:
  virtual bool PlayByName(const char* name, int volume, int pan, bool loop) = 0;
  // Playing a sound that plays restarts it.
  virtual bool Play(uint32_t handle, int volume, int pan, bool loop) = 0;
  virtual bool StopByName(const char* name) = 0;
  virtual bool Stop(uint32_t handle) = 0;
  virtual bool SetVolumeByName(const char* name, int volume) = 0;
  virtual bool SetVolume(uint32_t handle, int volume) = 0;
  // The handle of the first entry of the name, or 0.
  virtual uint32_t Find(const char* name) = 0;
  // The name as it was asked for, or the empty text.
  virtual const char* GetName(uint32_t handle) = 0;
  virtual bool IsLoadedByName(const char* name) = 0;
  virtual bool IsLoaded(uint32_t handle) = 0;
  // Finds the file (the path, then with ".aif", ".aif.zz", ".wav", ".ogg") and adds an entry for it; a name
  // already known gives its handle again. 0 when no file exists.
  virtual uint32_t Load(const char* path) = 0;
  virtual bool UnloadByName(const char* name) = 0;
  // Deletes the sound; the entry and its handle stay, without a sound.
  virtual bool Unload(uint32_t handle) = 0;
  // Housekeeping, called every 10 s; nothing to do.
  virtual void Update() = 0;
  virtual ~SoundManager();
};

// Entries are never removed, so handles stay valid for the whole run.
class SoundManagerImpl : public SoundManager {
 public:
  SoundManagerImpl() = default;
  ~SoundManagerImpl() override;
  SoundManagerImpl(const SoundManagerImpl&) = delete;
  SoundManagerImpl& operator=(const SoundManagerImpl&) = delete;

  bool PlayByName(const char* name, int volume, int pan, bool loop) override;
  bool Play(uint32_t handle, int volume, int pan, bool loop) override;
  bool StopByName(const char* name) override;
  bool Stop(uint32_t handle) override;
  bool SetVolumeByName(const char* name, int volume) override;
  bool SetVolume(uint32_t handle, int volume) override;
  uint32_t Find(const char* name) override;
  const char* GetName(uint32_t handle) override;
  bool IsLoadedByName(const char* name) override;
  bool IsLoaded(uint32_t handle) override;
  uint32_t Load(const char* path) override;
  bool UnloadByName(const char* name) override;
  bool Unload(uint32_t handle) override;
  void Update() override;

 private:
  struct Entry {
    MiniString name;
    Sound* sound = nullptr;  // owned
  };
  Sound* SoundOf(uint32_t handle);

  MiniVector<Entry> entries;
};

// The one sound manager, made on first use and destroyed at exit.
SoundManager* GetSoundManager();

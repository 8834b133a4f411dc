// MusicManager: the one current piece of music, chosen by name, always looping, with its volume.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/framework/music.h"

class MusicManager {
 public:
  virtual ~MusicManager();
  // Selects the music of the name (see MusicManagerImpl) and plays it; false when none is found or it fails.
  virtual bool Play(const char* name, int volume, bool loop) = 0;
  // Stops the current music; the selection stays.
  virtual void Stop() = 0;
  // True only when the name is the current one and its music plays.
  virtual bool IsPlaying(const char* name) = 0;
  // The current name, empty before the first successful selection.
  virtual const char* GetName() = 0;
  virtual void SetVolume(int volume) = 0;
  virtual int GetVolume() = 0;
};

// Music is searched in this order: the current selection, the one-off folder music, the folder
// data\<name>\music.* (first match), the cache, then music\<name> with ".it", ".xm", ".ogg".
class MusicManagerImpl : public MusicManager {
 public:
  MusicManagerImpl();
  ~MusicManagerImpl() override;
  MusicManagerImpl(const MusicManagerImpl&) = delete;
  MusicManagerImpl& operator=(const MusicManagerImpl&) = delete;

  bool Play(const char* name, int volume, bool loop) override;
  void Stop() override;
  bool IsPlaying(const char* name) override;
  const char* GetName() override;
  void SetVolume(int volume) override;
  int GetVolume() override;

 private:
  struct CacheEntry {
    MiniString name;
    Music* music = nullptr;  // owned
  };

  bool PlayCurrent(const MiniString& name, Music* music, int volume, bool loop);
  Music* MakeFolderMusic(const MiniString& name);
  Music* FindInMusicFolder(const MiniString& name);

  MiniVector<CacheEntry> cache;
  MiniString currentName;
  Music* current = nullptr;  // borrowed from the cache or the one-off slot
  MiniString oneOffName;
  Music* oneOff = nullptr;  // owned
};

// The one music manager, made on first use and destroyed at exit.
MusicManager* GetMusicManager();
// options.ini [music] default: a file name in the music folder, read once per run.
const MiniString& GetDefaultMusicName();
// A loaded music of the file, or null (a music that does not load is deleted at once; so is an empty path).
Music* MakeLoadedMusic(const MiniString& path);

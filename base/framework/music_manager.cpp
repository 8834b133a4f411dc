// MusicManagerImpl: the search for a music by name, its cache of musics and the one folder music held apart.
#include "base/framework/music_manager.h"

#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/common/ini_file.h"
#include "base/platform/clock.h"

// Plays one music at a time by name. Play stops the current music, then tries the current one, the
// held folder music, a new folder music, the cache and finally the music folder. The manager owns
// the cached musics and the single folder music, while current only points at one of them, and
// currentName must change together with it. Musics in the cache stay loaded until the manager is
// destroyed.
MusicManager::~MusicManager() = default;

const MiniString& GetDefaultMusicName() {
  // Read from the settings once, on the first call. The string is never freed, so the returned
  // reference stays valid even during exit.
  static const MiniString* name = [] {
    IniFile options(options::kFileName, 1);
    return new MiniString(options.GetString("music", "default", options::kMusicDefaultDefault));
  }();
  return *name;
}

// Every music path is made of a name from the settings or the data: one that leaves the data folder is missing.
Music* MakeLoadedMusic(const MiniString& path) {
  // The path is checked before the constructor can open the file.
  if (path.Empty() || !StaysInsideDataFolder(path.CStr())) return nullptr;
  Music* music = new MusicImpl(path.CStr());
  if (music->IsLoaded()) return music;
  delete music;
  return nullptr;
}

MusicManagerImpl::MusicManagerImpl() {
  const MiniString& defaultName = GetDefaultMusicName();
  if (defaultName.Empty()) return;
  if (Music* music = MakeLoadedMusic(GetMusicPath() + defaultName)) {
    CacheEntry& entry = cache.EmplaceBack();
    // Cached under the name "default", not its file name, so Play("default") finds it.
    entry.name = "default";
    entry.music = music;
    platform::SleepMs(50);
  }
}

MusicManagerImpl::~MusicManagerImpl() {
  for (CacheEntry& entry : cache) delete entry.music;
  // The folder music is never put in the cache, so nothing is deleted twice.
  delete oneOff;
}

bool MusicManagerImpl::PlayCurrent(const MiniString& name, Music* music, int volume, bool loop) {
  currentName = name;
  current = music;
  return current->Play(volume, loop);
}

// The first match of data\<name>\music.*; the search order decides among several files.
Music* MusicManagerImpl::MakeFolderMusic(const MiniString& name) {
  FileList list((GetDataPath() + name + "\\music.*").CStr());
  if (list.Count() == 0) return nullptr;
  return MakeLoadedMusic(list.Directory() + list.Get(0));
}

Music* MusicManagerImpl::FindInMusicFolder(const MiniString& name) {
  static const char* const extensions[] = {".it", ".xm", ".ogg"};
  for (const char* extension : extensions) {
    MiniString path = GetMusicPath() + name + extension;
    // The first file that exists decides: if it does not load, the remaining extensions are not
    // tried.
    if (FileSearchFinds(path.CStr())) return MakeLoadedMusic(path);
  }
  return nullptr;
}

bool MusicManagerImpl::Play(const char* nameText, int volume, bool loop) {
  MiniString name(nameText);
  Stop();
  if (current && currentName == name) return current->Play(volume, loop);
  if (oneOff && oneOffName == name) return PlayCurrent(name, oneOff, volume, loop);

  if (Music* music = MakeFolderMusic(name)) {
    // The old folder music goes only after the new one has loaded. If current pointed at it,
    // PlayCurrent replaces that pointer before it is used again.
    delete oneOff;
    oneOffName = name;
    oneOff = music;
    return PlayCurrent(name, music, volume, loop);
  }

  // The cache comes after the folder search, so a folder music wins over a cached one of the same
  // name.
  for (CacheEntry& entry : cache)
    if (entry.name == name) return PlayCurrent(name, entry.music, volume, loop);

  if (Music* music = FindInMusicFolder(name)) {
    CacheEntry& entry = cache.EmplaceBack();
    entry.name = name;
    // current points at the music object, not at the cache entry, so growth of the cache does not
    // disturb it.
    entry.music = music;
    return PlayCurrent(name, music, volume, loop);
  }
  // Nothing was found: the previous music stays current but stopped, and playing its name again
  // needs no search.
  return false;
}

void MusicManagerImpl::Stop() {
  if (current) current->Stop();
}

bool MusicManagerImpl::IsPlaying(const char* name) {
  return current && currentName == MiniString(name) && current->IsPlaying();
}

const char* MusicManagerImpl::GetName() { return currentName.CStr(); }

void MusicManagerImpl::SetVolume(int volume) {
  if (current) current->SetVolume(volume);
}

int MusicManagerImpl::GetVolume() { return current ? current->GetVolume() : 0; }

MusicManager* GetMusicManager() {
  // Built on the first call, which also loads the default music, and destroyed at exit.
  static MusicManagerImpl manager;
  return &manager;
}

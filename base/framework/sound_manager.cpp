// SoundManagerImpl: the table of sounds by name, the file endings tried when loading, restart on replay.
#include "base/framework/sound_manager.h"

#include "base/common/file_list.h"

SoundManager::~SoundManager() = default;

SoundManagerImpl::~SoundManagerImpl() {
  for (Entry& entry : entries) delete entry.sound;
}

// A handle is the entry's index plus one, so 3 means entries[2]. The result is null for a handle
// out of range and for an entry whose sound was unloaded, so callers need just one test.
Sound* SoundManagerImpl::SoundOf(uint32_t handle) {
  if (handle == 0 || handle > entries.Size()) return nullptr;
  return entries[handle - 1].sound;
}

uint32_t SoundManagerImpl::Load(const char* path) {
  // The table is asked before the disk, which keeps each name to a single entry.
  if (uint32_t known = Find(path)) return known;
  // The first ending that exists wins. The empty one comes first so that a path with its extension
  // is taken as it is; "hit" with both hit.wav and hit.ogg present loads hit.wav.
  static const char* const endings[] = {"", ".aif", ".aif.zz", ".wav", ".ogg"};
  for (const char* ending : endings) {
    MiniString file = MiniString(path) + ending;
    if (!FileSearchFinds(file.CStr())) continue;
    Entry& entry = entries.EmplaceBack();
    // The name is kept without the ending that was tried, because Find compares it with what
    // callers ask for.
    entry.name = path;
    // A file that exists but does not load still gets an entry and a nonzero handle; IsLoaded
    // tells the difference.
    entry.sound = new SoundImpl(file.CStr());
    return static_cast<uint32_t>(entries.Size());
  }
  return 0;
}

bool SoundManagerImpl::Play(uint32_t handle, int volume, int pan, bool loop) {
  Sound* sound = SoundOf(handle);
  if (!sound) return false;
  if (sound->IsPlaying()) sound->Stop();
  return sound->Play(volume, pan, loop);
}

bool SoundManagerImpl::Stop(uint32_t handle) {
  Sound* sound = SoundOf(handle);
  return sound && sound->Stop();
}

bool SoundManagerImpl::SetVolume(uint32_t handle, int volume) {
  Sound* sound = SoundOf(handle);
  return sound && sound->SetVolume(volume);
}

uint32_t SoundManagerImpl::Find(const char* name) {
  MiniString wanted(name);
  for (size_t i = 0; i < entries.Size(); ++i)
    if (entries[i].name == wanted) return static_cast<uint32_t>(i + 1);
  return 0;
}

const char* SoundManagerImpl::GetName(uint32_t handle) {
  // The range is tested here rather than through SoundOf, so an unloaded entry still gives its
  // name.
  if (handle == 0 || handle > entries.Size()) return "";
  return entries[handle - 1].name.CStr();
}

bool SoundManagerImpl::IsLoaded(uint32_t handle) {
  Sound* sound = SoundOf(handle);
  return sound && sound->IsLoaded();
}

bool SoundManagerImpl::Unload(uint32_t handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return false;
  delete sound;
  // The null marks the entry as empty for SoundOf and keeps the destructor from deleting the sound
  // twice.
  entries[handle - 1].sound = nullptr;
  return true;
}

bool SoundManagerImpl::PlayByName(const char* name, int volume, int pan, bool loop) {
  // Playing by name loads the sound when it is new. A failed Load gives 0, which Play turns into
  // false. The other calls by name use Find and so never load anything.
  return Play(Load(name), volume, pan, loop);
}

bool SoundManagerImpl::StopByName(const char* name) { return Stop(Find(name)); }

bool SoundManagerImpl::SetVolumeByName(const char* name, int volume) { return SetVolume(Find(name), volume); }

bool SoundManagerImpl::IsLoadedByName(const char* name) { return IsLoaded(Find(name)); }

bool SoundManagerImpl::UnloadByName(const char* name) { return Unload(Find(name)); }

void SoundManagerImpl::Update() {}

SoundManager* GetSoundManager() {
  static SoundManagerImpl manager;
  return &manager;
}

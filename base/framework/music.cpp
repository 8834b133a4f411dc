// MusicImpl over the platform's module music and file streams, with the file kinds told apart by extension.
#include "base/framework/music.h"

#include <cctype>
#include <cstring>

#include "base/common/log.h"
#include "base/framework/audio_library.h"
#include "base/platform/audio.h"

namespace {

// The extension from the last dot, lower-cased; empty when the name has none.
MiniString LowerExtension(const char* name) {
  // Only the last dot counts: "a.b.OGG" gives ".ogg". The dot stays in the result because the
  // extension lists include it.
  const char* dot = strrchr(name, '.');
  MiniString extension;
  if (!dot) return extension;
  // tolower accepts only unsigned char values and EOF, so a negative char must be converted first.
  for (const char* p = dot; *p; ++p) extension += static_cast<char>(tolower(static_cast<unsigned char>(*p)));
  return extension;
}

// The list must end with a null pointer, which stops the loop. A name without an extension matches
// nothing.
bool IsOneOf(const char* name, const char* const* extensions) {
  MiniString extension = LowerExtension(name);
  for (; *extensions; ++extensions)
    if (extension == *extensions) return true;
  return false;
}

}  // namespace

bool IsModuleFile(const char* name) {
  static const char* const kinds[] = {".mo3", ".it", ".xm", ".s3m", ".mtm", ".mod", ".umx", nullptr};
  return IsOneOf(name, kinds);
}

bool IsStreamFile(const char* name) {
  static const char* const kinds[] = {".wav", ".ogg", ".mp1", ".mp2", ".mp3", nullptr};
  return IsOneOf(name, kinds);
}

Music::~Music() = default;

MusicImpl::MusicImpl(const char* filePath) : path(filePath) {
  // The library has to be running before anything is loaded. A failed start or an unknown
  // extension leaves both handles 0, which IsLoaded reports as not loaded.
  if (!InitBass()) return;
  if (IsModuleFile(filePath))
    module = platform::MusicLoad(filePath, platform::AUDIO_SAMPLE_LOOP);
  else if (IsStreamFile(filePath))
    stream = platform::StreamCreateFile(filePath, platform::AUDIO_SAMPLE_LOOP | platform::AUDIO_STREAM_MUSIC);
  else
    return;
  LogMessage("Music create name = %s  ok = %d\n", filePath, IsLoaded() ? 1 : 0);
}

MusicImpl::~MusicImpl() {
  if (module) platform::MusicFree(module);
  if (stream) platform::StreamFree(stream);
}

bool MusicImpl::Play(int volume, bool) {
  // The volume is set before playback starts, so the first sound already has the right level.
  SetVolume(volume);
  if (module) return platform::MusicPlay(module);
  return platform::StreamPlay(stream, true, platform::AUDIO_SAMPLE_LOOP);
}

void MusicImpl::Stop() { platform::ChannelStop(Handle()); }

// Any other channel state counts as not playing.
bool MusicImpl::IsPlaying() { return platform::ChannelIsActive(Handle()) == platform::AUDIO_ACTIVE_PLAYING; }

bool MusicImpl::IsLoaded() { return Handle() != 0; }

const char* MusicImpl::GetName() { return path.CStr(); }

void MusicImpl::SetVolume(int volume) {
  // At a scale of 0.5, volume 255 becomes 50; at full scale, 128 gives 50.2 and is cut to 50.
  // GetVolume returns this scaled value, so its result is not on the scale that SetVolume takes.
  int scaled = static_cast<int>(static_cast<float>(volume) * GetMusicScale() * 100.0f / 255.0f);
  platform::ChannelSetAttributes(Handle(), platform::AUDIO_UNCHANGED, scaled, platform::AUDIO_PAN_UNCHANGED);
}

int MusicImpl::GetVolume() {
  int volume = 0;
  if (!Handle() || !platform::ChannelGetAttributes(Handle(), nullptr, &volume, nullptr)) return 0;
  return volume;
}

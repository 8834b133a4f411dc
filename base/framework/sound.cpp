// SoundImpl over a platform stream: volumes scaled by the sound volume scale, pans onto the library's range.
#include "base/framework/sound.h"

#include "base/framework/audio_library.h"
#include "base/platform/audio.h"

namespace {
// Scales 0-255 to 0-100 and truncates: at a sound scale of 1, 255 gives 100 and 128 gives 50
// (50.19 cut).
int LibraryVolume(int volume) {
  return static_cast<int>(static_cast<float>(volume) * GetSoundScale() * 100.0f / 255.0f);
}
}  // namespace

Sound::~Sound() = default;

// When the audio does not start, the stream stays 0 and the object is still built; Play then
// returns false and IsLoaded tells the caller.
SoundImpl::SoundImpl(const char* filePath) : path(filePath) {
  if (InitBass()) stream = platform::StreamCreateFile(filePath, 0);
}

SoundImpl::~SoundImpl() {
  if (stream) platform::StreamFree(stream);
}

bool SoundImpl::Play(int volume, int pan, bool loop) {
  if (!stream) return false;
  // Integer division cuts toward zero, so -255 gives -100, 0 stays in the middle and 128 gives 50.
  platform::ChannelSetAttributes(stream, platform::AUDIO_UNCHANGED, LibraryVolume(volume), pan * 100 / 255);
  return platform::StreamPlay(stream, true, loop ? platform::AUDIO_SAMPLE_LOOP : 0);
}

bool SoundImpl::Stop() { return platform::ChannelStop(stream); }

// Only the volume changes; the pan given to the last Play stays in force.
bool SoundImpl::SetVolume(int volume) {
  return platform::ChannelSetAttributes(stream, platform::AUDIO_UNCHANGED, LibraryVolume(volume),
                                        platform::AUDIO_PAN_UNCHANGED);
}

bool SoundImpl::IsPlaying() { return platform::ChannelIsActive(stream) == platform::AUDIO_ACTIVE_PLAYING; }

bool SoundImpl::IsLoaded() { return stream != 0; }

const char* SoundImpl::GetName() { return path.CStr(); }

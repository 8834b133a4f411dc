// The audio output on SDL2_mixer: modules and music files on its one music channel, every other stream
// decoded at load onto a mixer channel of its own, so that replaying a sound restarts just that sound.
#include "base/platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "base/platform/files.h"

namespace platform {
namespace {

constexpr int kMinimumChannels = 64;

struct Channel {
  Mix_Music* music = nullptr;  // modules and music streams
  Mix_Chunk* chunk = nullptr;  // other streams
  int mixChannel = -1;         // the chunk's own mixer channel
  uint32_t flags = 0;
  int frequency = 0;
  int volume = 100;
  int pan = 0;
};

struct Output {
  bool started = false;
  SDL_AudioDeviceID device = 0;  // SDL_mixer's device, for locking; 0 when it could not be found
  bool paused = false;
  int frequency = 0;
  AudioHandle nextHandle = 1;
  AudioHandle currentMusic = 0;  // the handle that holds the music channel
  std::map<AudioHandle, Channel> channels;
  std::vector<bool> mixChannelUsed;
};

Output& TheOutput() {
  static Output* output = new Output;  // never freed: exit routines still free their handles through it
  return *output;
}

// SDL_mixer keeps its device id to itself; ours is the one open output device.
SDL_AudioDeviceID FindOpenDevice() {
  for (SDL_AudioDeviceID id = 1; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  return 0;
}

// Holds off the mixing thread, so that a channel's start and its settings reach the output together.
class MixLock {
 public:
  MixLock() : device(TheOutput().device) {
    if (device) SDL_LockAudioDevice(device);
  }
  ~MixLock() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  MixLock(const MixLock&) = delete;
  MixLock& operator=(const MixLock&) = delete;

 private:
  SDL_AudioDeviceID device;
};

Channel* Find(AudioHandle handle) {
  Output& output = TheOutput();
  auto found = output.channels.find(handle);
  return found == output.channels.end() ? nullptr : &found->second;
}

int SdlVolume(int volume) { return (volume * MIX_MAX_VOLUME + 50) / 100; }

// A balance law: the far side fades out, the near side stays at full level, so full pan leaves one side silent.
void ApplyPan(const Channel& channel) {
  int left = 255, right = 255;
  if (channel.pan < 0) right = 255 * (100 + channel.pan) / 100;
  if (channel.pan > 0) left = 255 * (100 - channel.pan) / 100;
  Mix_SetPanning(channel.mixChannel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

int TakeMixChannel() {
  std::vector<bool>& used = TheOutput().mixChannelUsed;
  auto unused = std::find(used.begin(), used.end(), false);
  int index = static_cast<int>(unused - used.begin());
  if (unused == used.end()) {
    used.resize(used.size() * 2, false);
    Mix_AllocateChannels(static_cast<int>(used.size()));
  }
  used[static_cast<size_t>(index)] = true;
  return index;
}

enum class StreamKind { Unknown, Wave, Vorbis, Mpeg };

// Recognises a stream by its first bytes, as the file's name may not say what it holds.
StreamKind SniffStream(const std::string& hostPath) {
  unsigned char head[4] = {0, 0, 0, 0};
  SDL_RWops* file = SDL_RWFromFile(hostPath.c_str(), "rb");
  if (!file) return StreamKind::Unknown;
  size_t n = SDL_RWread(file, head, 1, sizeof head);
  SDL_RWclose(file);
  if (n < sizeof head) return StreamKind::Unknown;
  if (!memcmp(head, "RIFF", 4) || !memcmp(head, "FORM", 4)) return StreamKind::Wave;
  if (!memcmp(head, "OggS", 4)) return StreamKind::Vorbis;
  if (!memcmp(head, "ID3", 3) || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)) return StreamKind::Mpeg;
  return StreamKind::Unknown;
}

AudioHandle Add(const Channel& channel) {
  Output& output = TheOutput();
  AudioHandle handle = output.nextHandle++;
  output.channels[handle] = channel;
  return handle;
}

bool PlayOnMusicChannel(AudioHandle handle, Channel& channel, bool loop) {
  Output& output = TheOutput();
  Mix_VolumeMusic(SdlVolume(channel.volume));
  if (Mix_PlayMusic(channel.music, loop ? -1 : 1) != 0) return false;
  output.currentMusic = handle;
  if (output.paused) Mix_PauseMusic();
  return true;
}

void Release(AudioHandle handle, Channel& channel) {
  Output& output = TheOutput();
  if (channel.music) {
    if (output.currentMusic == handle) {
      Mix_HaltMusic();
      output.currentMusic = 0;
    }
    Mix_FreeMusic(channel.music);
  }
  if (channel.chunk) {
    Mix_HaltChannel(channel.mixChannel);
    Mix_FreeChunk(channel.chunk);
    output.mixChannelUsed[static_cast<size_t>(channel.mixChannel)] = false;
  }
}

bool Free(AudioHandle handle) {
  Channel* channel = Find(handle);
  if (!channel) return false;
  Release(handle, *channel);
  TheOutput().channels.erase(handle);
  return true;
}

}  // namespace

void UseNoSoundCard() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

bool AudioInit(int device, uint32_t frequency, uint32_t, WindowRecord*) {
  Output& output = TheOutput();
  if (output.started || device != 1) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MOD | MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(static_cast<int>(frequency), AUDIO_S16SYS, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMinimumChannels);
  output.device = FindOpenDevice();
  output.mixChannelUsed.assign(kMinimumChannels, false);
  output.frequency = static_cast<int>(frequency);
  output.started = true;
  output.paused = false;
  return true;
}

void AudioFree() {
  Output& output = TheOutput();
  if (!output.started) return;
  for (auto& entry : output.channels) Release(entry.first, entry.second);
  output.channels.clear();
  output.currentMusic = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output.started = false;
  output.device = 0;
}

bool AudioStart() {
  Output& output = TheOutput();
  if (!output.started) return false;
  output.paused = false;
  Mix_Resume(-1);
  Mix_ResumeMusic();
  return true;
}

bool AudioPause() {
  Output& output = TheOutput();
  if (!output.started) return false;
  output.paused = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
  return true;
}

int AudioGetDevice() { return TheOutput().started ? 1 : -1; }

std::string AudioGetDeviceDescription(int device) {
  if (device != 1 || !TheOutput().started) return std::string();
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(driver ? driver : "audio") + " default output";
}

AudioHandle MusicLoad(const char* programPath, uint32_t flags) {
  if (!TheOutput().started || !IsRegularFile(programPath)) return 0;
  Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(OsPath(programPath).c_str(), "rb"), MUS_MOD, 1);
  if (!music) return 0;
  Channel channel;
  channel.music = music;
  channel.flags = flags;
  channel.frequency = TheOutput().frequency;
  return Add(channel);
}

bool MusicPlay(AudioHandle music) {
  Channel* channel = Find(music);
  if (!channel || !channel->music) return false;
  return PlayOnMusicChannel(music, *channel, (channel->flags & AUDIO_SAMPLE_LOOP) != 0);
}

bool MusicFree(AudioHandle music) { return Free(music); }

AudioHandle StreamCreateFile(const char* programPath, uint32_t flags) {
  if (!TheOutput().started || !IsRegularFile(programPath)) return 0;
  std::string hostPath = OsPath(programPath);
  StreamKind kind = SniffStream(hostPath);
  if (kind == StreamKind::Unknown) return 0;
  Channel channel;
  channel.flags = flags;
  channel.frequency = TheOutput().frequency;
  if (flags & AUDIO_STREAM_MUSIC) {
    // MPEG layers I and II are only found when the decoder is named; by content SDL_mixer knows layer III.
    Mix_MusicType type = kind == StreamKind::Wave ? MUS_WAV : kind == StreamKind::Vorbis ? MUS_OGG : MUS_MP3;
    channel.music = Mix_LoadMUSType_RW(SDL_RWFromFile(hostPath.c_str(), "rb"), type, 1);
    if (!channel.music) return 0;
  } else {
    channel.chunk = Mix_LoadWAV_RW(SDL_RWFromFile(hostPath.c_str(), "rb"), 1);
    if (!channel.chunk) return 0;
    channel.mixChannel = TakeMixChannel();
    Mix_Volume(channel.mixChannel, MIX_MAX_VOLUME);
  }
  return Add(channel);
}

bool StreamPlay(AudioHandle stream, bool, uint32_t flags) {
  Channel* channel = Find(stream);
  if (!channel) return false;
  bool loop = ((flags | channel->flags) & AUDIO_SAMPLE_LOOP) != 0;
  if (channel->music) return PlayOnMusicChannel(stream, *channel, loop);
  // Starting a channel drops its panning, so both happen under one lock: no buffer is mixed in between.
  MixLock lock;
  bool ok = Mix_PlayChannel(channel->mixChannel, channel->chunk, loop ? -1 : 0) == channel->mixChannel;
  if (ok) {
    Mix_Volume(channel->mixChannel, SdlVolume(channel->volume));
    ApplyPan(*channel);
    if (TheOutput().paused) Mix_Pause(channel->mixChannel);
  }
  return ok;
}

bool StreamFree(AudioHandle stream) { return Free(stream); }

bool ChannelStop(AudioHandle handle) {
  Channel* channel = Find(handle);
  if (!channel) return false;
  Output& output = TheOutput();
  if (channel->music && output.currentMusic == handle) {
    Mix_HaltMusic();
    output.currentMusic = 0;
  }
  if (channel->chunk) Mix_HaltChannel(channel->mixChannel);
  return true;
}

int ChannelIsActive(AudioHandle handle) {
  Channel* channel = Find(handle);
  if (!channel) return AUDIO_ACTIVE_STOPPED;
  if (channel->music)
    return TheOutput().currentMusic == handle && Mix_PlayingMusic() ? AUDIO_ACTIVE_PLAYING : AUDIO_ACTIVE_STOPPED;
  return Mix_Playing(channel->mixChannel) ? AUDIO_ACTIVE_PLAYING : AUDIO_ACTIVE_STOPPED;
}

bool ChannelSetAttributes(AudioHandle handle, int frequency, int volume, int pan) {
  Channel* channel = Find(handle);
  if (!channel) return false;
  // SDL_mixer cannot change a channel's playback rate; the value is only kept.
  if (frequency != AUDIO_UNCHANGED) channel->frequency = frequency;
  if (volume != AUDIO_UNCHANGED) channel->volume = std::clamp(volume, 0, 100);
  if (pan != AUDIO_PAN_UNCHANGED) channel->pan = std::clamp(pan, -100, 100);
  if (channel->music) {
    if (TheOutput().currentMusic == handle) Mix_VolumeMusic(SdlVolume(channel->volume));
  } else {
    MixLock lock;
    Mix_Volume(channel->mixChannel, SdlVolume(channel->volume));
    if (Mix_Playing(channel->mixChannel)) ApplyPan(*channel);
  }
  return true;
}

bool ChannelGetAttributes(AudioHandle handle, int* frequency, int* volume, int* pan) {
  Channel* channel = Find(handle);
  if (!channel) return false;
  if (frequency) *frequency = channel->frequency;
  if (volume) *volume = channel->volume;
  if (pan) *pan = channel->pan;
  return true;
}

}  // namespace platform

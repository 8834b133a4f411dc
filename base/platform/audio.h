// Audio output in the shape the program was written for: a start on the main window, module music and file
// streams opened by path, channels addressed by handle with volume 0-100 and pan -100..100, global pause.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct WindowRecord;  // the layer's window; audio needs none, the start-up only passes it along

using AudioHandle = uint32_t;  // 0 = none; handles are never reused within a run

constexpr uint32_t AUDIO_SAMPLE_LOOP = 4;  // loop the music or stream
// Decode the stream while it plays, on the one music channel, instead of decoding it at load onto a channel of
// its own. For long music files; at most one music (module or stream) sounds at a time.
constexpr uint32_t AUDIO_STREAM_MUSIC = 0x10000;

constexpr int AUDIO_UNCHANGED = -1;  // frequency or volume left as it is
constexpr int AUDIO_PAN_UNCHANGED = -101;

constexpr int AUDIO_ACTIVE_STOPPED = 0;
constexpr int AUDIO_ACTIVE_PLAYING = 1;  // also while the output is paused

// Makes the next audio start find no sound card, so everything that plays is a quiet no-op.
void UseNoSoundCard();

// Opens the output. Device 1 is the default output; no other device exists. Fails without a usable device
// (none found, or the dummy driver, which stands for "no sound card"), and when already started.
bool AudioInit(int device, uint32_t frequency, uint32_t flags, WindowRecord* window);
// Closes the output and frees every music and stream; their handles become invalid.
void AudioFree();
// Resumes and pauses all output; what starts while paused waits for the resume.
bool AudioStart();
bool AudioPause();
// The device in use (1), or -1 when the output is not started.
int AudioGetDevice();
// A readable description of a device, empty for one that does not exist.
std::string AudioGetDeviceDescription(int device);

// Module music (it, xm, s3m, mod, mtm, umx), whatever the file is named. 0 when it does not load.
AudioHandle MusicLoad(const char* programPath, uint32_t flags);
bool MusicPlay(AudioHandle music);
bool MusicFree(AudioHandle music);

// A wave, AIFF, Ogg Vorbis or MPEG audio file, recognised by its content. 0 when it does not load.
AudioHandle StreamCreateFile(const char* programPath, uint32_t flags);
// Plays from the start (flush); loops when the play or the creation flags ask for it.
bool StreamPlay(AudioHandle stream, bool flush, uint32_t flags);
bool StreamFree(AudioHandle stream);

// For music and streams alike.
bool ChannelStop(AudioHandle channel);
int ChannelIsActive(AudioHandle channel);
// Volume 0-100 and pan -100 (left) to 100 (right); out-of-range values are clamped.
bool ChannelSetAttributes(AudioHandle channel, int frequency, int volume, int pan);
bool ChannelGetAttributes(AudioHandle channel, int* frequency, int* volume, int* pan);

}  // namespace platform

// The audio library's one start and its stop, its pause with the application, and the two volume scales.
#pragma once

namespace platform {
struct WindowRecord;
}

// The audio starts on the application's main window, which the application hands out through this query
// (registered when it is built). Without a query, or while it has no window, the start gets none.
using AppWindowQuery = platform::WindowRecord* (*)();
void SetAppWindowQuery(AppWindowQuery query);

// Starts the library on the first call and logs the outcome; later calls return the first result.
bool InitBass();
// Exit routine: frees the library when a start was attempted.
void FreeBass();
// Resumes and pauses all output when the application is activated and deactivated.
void StartAudio();
void PauseAudio();

// Volumes 0-255 (clamped) become the scales 0.0-1.0 by which every music and sound volume is multiplied.
void SetMusicVolume(int volume);
void SetSoundVolume(int volume);
float GetMusicScale();
float GetSoundScale();

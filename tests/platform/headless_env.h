// Environment settings that run the built program without a display, for tests that start it as a player would.
#pragma once

// SDL's dummy video driver: no window system needed.
#define TOFFEEDEN_NO_DISPLAY_ENV "SDL_VIDEODRIVER=dummy"
// No display, and the mixed sound written to the named raw file (22050 Hz, 16-bit stereo) for the test to measure.
#define TOFFEEDEN_NO_DISPLAY_DISK_AUDIO_ENV(file) \
  TOFFEEDEN_NO_DISPLAY_ENV " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" file
// A video driver that does not exist and no display to fall back to: the window system cannot be reached.
#define TOFFEEDEN_UNREACHABLE_DISPLAY_ENV "SDL_VIDEODRIVER=no-such-driver DISPLAY= WAYLAND_DISPLAY="
// The same, with the disk driver waiting 1 ms a buffer: it writes far ahead of real time, on its own clock.
#define TOFFEEDEN_NO_DISPLAY_FAST_DISK_AUDIO_ENV(file) TOFFEEDEN_NO_DISPLAY_DISK_AUDIO_ENV(file) " SDL_DISKAUDIODELAY=1"

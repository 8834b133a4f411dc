// Util: the one service the engine gives the game and the application: file finders, the world, controls,
// the log, high scores, music, sounds and commands up to the application.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/framework/file_location.h"

class CommandHandler;
class SoundManager;

// The controls as bits, as ReadControls returns them.
enum InputBits : uint32_t {
  INPUT_LEFT = 1,
  INPUT_RIGHT = 2,
  INPUT_UP = 4,
  INPUT_DOWN = 8,
  INPUT_FIRE = 16,
};

// Texts in and out are zero-terminated; a copy into a buffer of some length keeps at most length - 1 bytes and
// always terminates.
class Util {
 public:
  virtual FileLocation FindDataFile(const char* name, char* buffer, uint32_t length) = 0;
  virtual FileLocation FindDataImage(const char* name, char* buffer, uint32_t length) = 0;
  virtual FileLocation FindImage(const char* name, char* buffer, uint32_t length) = 0;
  virtual bool FileExists(const char* path) = 0;
  // As named, with an extension, in the world folder, the default folder, the mapped folder; the buffer holds
  // the file found, or the name when nothing was found.
  virtual FileLocation ResolveImage(const char* name, char* buffer, uint32_t length) = 0;
  virtual bool GetDataPath(char* buffer, uint32_t length) = 0;
  virtual bool GetDefaultPath(char* buffer, uint32_t length) = 0;
  virtual bool GetWorldPath(char* buffer, uint32_t length) = 0;
  virtual bool SetWorld(const char* world) = 0;
  virtual const char* GetWorld() = 0;
  // InputBits from the keyboard and, when enabled, the joystick.
  virtual uint32_t ReadControls() = 0;
  virtual void OnLevelLoaded() = 0;
  virtual void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
  virtual void LogV(const char* format, va_list arguments) = 0;
  // The folder mapped to the name, or the empty text.
  virtual const char* GetMapping(const char* name) = 0;
  virtual void SetMapping(const char* name, const char* folder) = 0;
  virtual bool AddHiScore(const char* name, uint32_t score) = 0;
  virtual bool IsHiScore(uint32_t score) = 0;
  virtual bool SaveHiScores() = 0;
  virtual bool PlayMusic(const char* name, int volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying(const char* name) = 0;
  virtual const char* GetMusicName() = 0;
  virtual SoundManager* GetSoundManager() = 0;
  // Runs the command on the registered handler; false when none is registered.
  virtual bool SendCommand(const char* command, const char* argument) = 0;
  virtual ~Util();
};

// The one Util service (a UtilImpl), made on first use; the program makes it before main.
Util* GetUtil();

// The one slot for the handler of Util::SendCommand; the application stores itself here when it is built.
void SetUtilCommandHandler(CommandHandler* handler);

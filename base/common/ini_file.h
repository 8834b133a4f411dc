// IniFile: string, integer and float keys of a settings file, each read and written at the moment of the call.
#pragma once
#include "base/common/mini_string.h"

class IniFile {
 public:
  // With inExeDir set the executable's folder is put in front of the name.
  IniFile(const char* fileName, int inExeDir);
  virtual ~IniFile();
  // The value (at most 255 bytes), or the default when the key is missing or empty.
  virtual MiniString GetString(const char* section, const char* key, const char* defaultValue);
  virtual bool WriteString(const char* section, const char* key, const char* value);

  // The leading decimal digits of the value; a value without digits is 0, a missing one the default.
  int GetInt(const char* section, const char* key, int defaultValue);
  bool WriteInt(const char* section, const char* key, int value);
  // The value as a decimal number narrowed to float; missing or overflowing to plus infinity gives the default.
  float GetFloat(const char* section, const char* key, float defaultValue);

  const MiniString& Path() const { return file; }

 private:
  MiniString file;
};

// Every key of options.ini with its default.
namespace options {
constexpr const char* kFileName = "options.ini";
constexpr const char* kLanguageFolderDefault = "data";
constexpr const char* kLanguageTextDefault = "";
constexpr int kJoyEnabledDefault = 0;
constexpr int kJoySensitivityDefault = 40;
constexpr const char* kMusicDefaultDefault = "";
constexpr const char* kCursorSpriteDefault = "cursor_main";
constexpr int kCursorAnimTypeDefault = 0;
constexpr float kGameSpeedDefault = 1.0f;
constexpr int kScreenFullscreenDefault = 0;
constexpr int kAudioMusicVolumeDefault = 128;
constexpr int kAudioSoundVolumeDefault = 128;
}  // namespace options

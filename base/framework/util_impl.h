// UtilImpl: the Util service over the data folders, the key state, the joystick and the managers.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/framework/util.h"

class UtilImpl : public Util {
 public:
  // Takes the data folder, logs its start and reads the joystick options.
  UtilImpl();
  ~UtilImpl() override;
  UtilImpl(const UtilImpl&) = delete;
  UtilImpl& operator=(const UtilImpl&) = delete;

  FileLocation FindDataFile(const char* name, char* buffer, uint32_t length) override;
  FileLocation FindDataImage(const char* name, char* buffer, uint32_t length) override;
  FileLocation FindImage(const char* name, char* buffer, uint32_t length) override;
  bool FileExists(const char* path) override;
  FileLocation ResolveImage(const char* name, char* buffer, uint32_t length) override;
  bool GetDataPath(char* buffer, uint32_t length) override;
  bool GetDefaultPath(char* buffer, uint32_t length) override;
  bool GetWorldPath(char* buffer, uint32_t length) override;
  bool SetWorld(const char* world) override;
  const char* GetWorld() override;
  uint32_t ReadControls() override;
  void OnLevelLoaded() override;
  void Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  void LogV(const char* format, va_list arguments) override;
  const char* GetMapping(const char* name) override;
  void SetMapping(const char* name, const char* folder) override;
  bool AddHiScore(const char* name, uint32_t score) override;
  bool IsHiScore(uint32_t score) override;
  bool SaveHiScores() override;
  bool PlayMusic(const char* name, int volume, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying(const char* name) override;
  const char* GetMusicName() override;
  SoundManager* GetSoundManager() override;
  bool SendCommand(const char* command, const char* argument) override;

 private:
  // The first of the folders (world, default, mapped) holding the name with one of the endings.
  FileLocation FindInDataFolders(const char* name, const char* const* endings, char* buffer, uint32_t length);

  MiniString dataFolder;
  MiniString defaultFolder;
  MiniString worldName;
  MiniString worldFolder;
  MiniVector<PropertyPair> mapping;
  uint32_t lastJoystickPoll = 0;
  bool joystickEnabled = false;
};

// UtilImpl: construction, the world, the mapping, the controls, the log, scores, music, sounds and commands.
#include "base/framework/util_impl.h"

#include "base/common/folders.h"
#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/framework/command_handler.h"
#include "base/framework/hi_score_table.h"
#include "base/framework/joystick.h"
#include "base/framework/music_manager.h"
#include "base/framework/singleton.h"
#include "base/framework/sound_manager.h"
#include "base/platform/clock.h"
#include "base/platform/key_state.h"

namespace {
// Backs the Util interface with one shared object that keeps the folder texts and the name mapping
// and hands most other calls on to the managers. SetWorld and SetMapping change what
// FindInDataFolders searches on its next call: worldFolder, then defaultFolder, then a mapped
// folder. ReadControls merges keyboard and joystick into one set of bits. The command handler
// lives outside the object, so it can be set before the object exists, and it is not owned here.
CommandHandler* commandHandler = nullptr;
constexpr uint32_t kJoystickPollInterval = 25;  // ms
}  // namespace

Util::~Util() = default;

Util* GetUtil() { return Singleton<UtilImpl>::Get(); }

void SetUtilCommandHandler(CommandHandler* handler) { commandHandler = handler; }

// The leading :: picks the free GetDataPath, which the member of that name would hide. dataFolder
// is declared first in the class, so it is ready when the other two are built from it. Until
// SetWorld is called the world folder is the data folder itself.
UtilImpl::UtilImpl() : dataFolder(::GetDataPath()), defaultFolder(dataFolder + "default\\"), worldFolder(dataFolder) {
  LogMessage("##QV UtilImpl::UtilImpl()\n");
  IniFile options(options::kFileName, 1);
  joystickEnabled = options.GetInt("joy", "enabled", options::kJoyEnabledDefault) != 0;
  int sensitivity = options.GetInt("joy", "sensitivity", options::kJoySensitivityDefault);
  // A percentage out of range would leave no direction outside the dead zone: the default serves instead.
  if (sensitivity < 0 || sensitivity > 100) sensitivity = options::kJoySensitivityDefault;
  GetJoystick()->SetSensitivity(static_cast<uint32_t>(sensitivity));
}

UtilImpl::~UtilImpl() { LogMessage("##QV UtilImpl::~UtilImpl()\n"); }

bool UtilImpl::SetWorld(const char* world) {
  worldName = world;
  worldFolder = dataFolder + worldName + "\\";
  return true;
}

const char* UtilImpl::GetWorld() { return worldName.CStr(); }

uint32_t UtilImpl::ReadControls() {
  Joystick* joystick = GetJoystick();
  if (joystickEnabled) {
    uint32_t now = platform::TickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms, more than 25, so the joystick is polled.
    if (now - lastJoystickPoll > kJoystickPollInterval) {
      joystick->Poll();
      lastJoystickPoll = now;
    }
  } else {
    // The loop below asks the joystick even when it is disabled, so its state is reset first.
    joystick->Reset();
  }
  struct Control {
    int key;
    uint32_t bit;
  };
  static const Control controls[] = {{platform::VK_SPACE, INPUT_FIRE},
                                     {platform::VK_LEFT, INPUT_LEFT},
                                     {platform::VK_RIGHT, INPUT_RIGHT},
                                     {platform::VK_UP, INPUT_UP},
                                     {platform::VK_DOWN, INPUT_DOWN}};
  uint32_t bits = 0;
  for (const Control& control : controls)
    if (platform::IsKeyDown(control.key) || joystick->IsKeyDown(control.key)) bits |= control.bit;
  return bits;
}

void UtilImpl::OnLevelLoaded() {}

void UtilImpl::Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogMessageV(format, arguments);
  va_end(arguments);
}

void UtilImpl::LogV(const char* format, va_list arguments) { LogMessageV(format, arguments); }

// The pointer goes into the mapping entry, so copy the text before the next SetMapping. An unknown
// name gives an empty text, which FindInDataFolders takes as no mapped folder.
const char* UtilImpl::GetMapping(const char* name) {
  MiniString wanted(name);
  for (const PropertyPair& pair : mapping)
    if (pair.key == wanted) return pair.value.CStr();
  return "";
}

void UtilImpl::SetMapping(const char* name, const char* folder) {
  MiniString wanted(name);
  for (PropertyPair& pair : mapping) {
    if (pair.key == wanted) {
      pair.value = folder;
      return;
    }
  }
  // Reached only for a new name, so each name has one entry.
  PropertyPair& pair = mapping.EmplaceBack();
  pair.key = wanted;
  pair.value = folder;
}

bool UtilImpl::AddHiScore(const char* name, uint32_t score) { return GetHiScoreTable()->Add(name, score); }

bool UtilImpl::IsHiScore(uint32_t score) { return GetHiScoreTable()->IsHiScore(score); }

bool UtilImpl::SaveHiScores() { return GetHiScoreTable()->Save(); }

bool UtilImpl::PlayMusic(const char* name, int volume, bool loop) {
  return GetMusicManager()->Play(name, volume, loop);
}

void UtilImpl::StopMusic() { GetMusicManager()->Stop(); }

bool UtilImpl::IsMusicPlaying(const char* name) { return GetMusicManager()->IsPlaying(name); }

const char* UtilImpl::GetMusicName() { return GetMusicManager()->GetName(); }

// Without the :: this would call itself without end.
SoundManager* UtilImpl::GetSoundManager() { return ::GetSoundManager(); }

bool UtilImpl::SendCommand(const char* command, const char* argument) {
  // False both without a handler and when the handler returns false.
  return commandHandler && commandHandler->Command(command, argument);
}

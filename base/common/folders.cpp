// Folder texts of the program, computed on first use and never destroyed: exit routines still log and save.
#include "base/common/folders.h"

#include "base/common/ini_file.h"
#include "base/platform/files.h"

MiniString GetModuleDir() {
  std::string path = platform::ModuleFileName();
  MiniString name(path.c_str(), static_cast<uint32_t>(path.size()));
  uint32_t cut = 0xFFFFFFFFu;
  for (uint32_t i = 0; i < name.Length(); ++i)
    if (name[i] == '\\') cut = i;
  if (cut != 0xFFFFFFFFu) name.Resize(cut + 1);
  return name;
}

namespace {
// Folder texts live until the process ends, so exit routines can still use them.
const MiniString& Keep(const MiniString& text) { return *new MiniString(text); }

MiniString ReadDataPath() {
  IniFile options(options::kFileName, 1);
  return GetExeDir() + options.GetString("language", "folder", options::kLanguageFolderDefault) + "\\";
}
}  // namespace

const MiniString& GetExeDir() {
  static const MiniString& exeDir = Keep(GetModuleDir());
  return exeDir;
}

const MiniString& GetDataPath() {
  static const MiniString& path = Keep(ReadDataPath());
  return path;
}

const MiniString& GetLevelsPath() {
  static const MiniString& path = Keep(GetDataPath() + "levels\\");
  return path;
}

const MiniString& GetMenuPath() {
  static const MiniString& path = Keep(GetDataPath() + "menu\\");
  return path;
}

const MiniString& GetLabelPath() {
  static const MiniString& path = Keep(GetMenuPath() + "label\\");
  return path;
}

const MiniString& GetSavePath() {
  static const MiniString& path = Keep(GetDataPath() + "save\\");
  return path;
}

const MiniString& GetMusicPath() {
  static const MiniString& path = Keep(GetDataPath() + "music\\");
  return path;
}

MiniString GetSaveFilePath(const char* name) { return GetSavePath() + name; }

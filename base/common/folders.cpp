// Folder texts of the program, computed on first use and never destroyed: exit routines still log and save.
#include "base/common/folders.h"

#include <cstring>

#include "base/common/ini_file.h"
#include "base/platform/files.h"

// Builds the program's folder texts and checks names that come from settings or data files. The
// folders form a chain: the executable's folder, then the data folder chosen in options.ini, then
// the levels, menu, save and music folders below it. Each getter computes its text on the first
// call, pulling in those it depends on, and returns the same object afterwards. The path checks
// reduce "." and ".." as text only, without touching the disk.
MiniString GetModuleDir() {
  std::string path = platform::ModuleFileName();
  MiniString name(path.c_str(), static_cast<uint32_t>(path.size()));
  // All bits set means no backslash was found, and the name is then kept whole. For
  // "C:\game\app.exe" the cut is 7 and Resize(8) leaves "C:\game\".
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
  MiniString folder = options.GetString("language", "folder", options::kLanguageFolderDefault);
  // A folder setting such as "..\other" is not a plain name, so the default "data" replaces it.
  if (!IsPlainName(folder.CStr())) folder = options::kLanguageFolderDefault;
  return GetExeDir() + folder + "\\";
}
}  // namespace

const MiniString& GetExeDir() {
  static const MiniString& exeDir = Keep(GetModuleDir());
  return exeDir;
}

const MiniString& GetDataPath() {
  // The setting is read once: a language folder changed during the run takes effect at the next
  // start.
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

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The path's components, each after a "\", with empty and "." components dropped and each ".." taking away the
// component before it; false when a ".." would climb above the path's start.
bool NormalPath(const char* path, MiniString& normal) {
  // For "a/./b\..\c" the text grows to "\a", then "\a\b", is cut back to "\a" and ends as "\a\c".
  normal.Clear();
  for (const char* p = path; *p;) {
    if (IsSeparator(*p)) {
      ++p;
      continue;
    }
    const char* start = p;
    while (*p && !IsSeparator(*p)) ++p;
    MiniString part(start, static_cast<uint32_t>(p - start));
    if (part == MiniString(".")) continue;
    if (part == MiniString("..")) {
      if (normal.Empty()) return false;
      // Each component was added with a leading backslash, so a non-empty text has one and the
      // search backwards stops at index 0 at the latest.
      uint32_t cut = normal.Length() - 1;
      while (normal[cut] != '\\') --cut;
      normal.Resize(cut);
      continue;
    }
    normal += '\\';
    normal += part;
  }
  return true;
}

}  // namespace

bool IsPlainName(const char* name) {
  if (!name || !*name || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p; ++p)
    if (IsSeparator(*p)) return false;
  return true;
}

bool IsRelativeDataName(const char* name) {
  // The leading-separator test limits the name to the relative branch of StaysInsideDataFolder.
  return name && *name && !IsSeparator(name[0]) && StaysInsideDataFolder(name);
}

bool StaysInsideDataFolder(const char* path) {
  MiniString normal, data;
  if (!path || !NormalPath(path, normal)) return false;
  // NormalPath has already refused a relative path that climbs above its start, so nothing more
  // needs comparing.
  if (!IsSeparator(path[0])) return true;
  if (!NormalPath(GetDataPath().CStr(), data)) return false;
  // The closing backslashes make the comparison end on a whole component: without them "\g\data2"
  // would pass as lying below "\g\data". The data folder itself still matches.
  normal += '\\';
  data += '\\';
  // The length test comes first so that memcmp doesn't read past a shorter path. The comparison is
  // by bytes, so letter case matters.
  return normal.Length() >= data.Length() && memcmp(normal.CStr(), data.CStr(), data.Length()) == 0;
}

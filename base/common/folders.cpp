// Folder texts of the program, computed on first use.
#include "base/common/folders.h"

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

const MiniString& GetExeDir() {
  // Never destroyed: exit routines still log through it.
  static MiniString* exeDir = new MiniString(GetModuleDir());
  return *exeDir;
}

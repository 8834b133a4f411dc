// The resource manager and its hook into ReadTextFile, which lives in the room below and cannot call up.
#include "base/framework/res_manager.h"

#include <new>

#include "base/common/fatal.h"
#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/common/text_files.h"
#include "base/framework/singleton.h"

namespace {

// The first text file read makes the resource manager.
const char* ReadFromArchives(const char* path, uint32_t* size) {
  return Singleton<ResManager>::Get("..\\FRAMEWORK\\singleton")->GetData(path, size);
}

const bool installed = (SetArchiveReader(&ReadFromArchives), true);

}  // namespace

// Named by tf_framework's link options, so that every program built on this room links this unit and reads
// archives, though nothing calls it by name.
extern "C" bool ToffeedenResManagerLinked() { return installed; }

ResManager::ResManager() : folder(GetDataPath()) {
  FileList list((folder + "*.zip").CStr());
  for (uint32_t i = 0; i < list.Count(); ++i) archives.EmplaceBack().fileName = list.Get(i);
}

ResManager::~ResManager() {
  for (ArchiveEntry& archive : archives) delete archive.zip;
}

const char* ResManager::GetData(const char* path, uint32_t* size) {
  *size = 0;
  // The longest common prefix, byte by byte, not whole folders: it is what the archives in use were made for.
  uint32_t common = 0;
  while (path[common] && common < folder.Length() && path[common] == folder[common]) ++common;
  MiniString relative(path + common);

  uint32_t cut = 0;
  while (cut < relative.Length() && relative[cut] != '\\' && relative[cut] != '/') ++cut;
  MiniString archiveName = MiniString(relative.CStr(), cut) + ".zip";

  for (ArchiveEntry& archive : archives) {
    if (archive.fileName != archiveName) continue;
    if (!archive.zip) {
      archive.zip = new (std::nothrow) MiniZip((folder + archive.fileName).CStr());
      if (!archive.zip) OutOfMemory("ResManager::Get", "base\\framework\\res_manager", 76);
    }
    for (uint32_t i = 0; i < relative.Length(); ++i)
      if (relative[i] == '\\') relative[i] = '/';
    return archive.zip->Find(relative, size);
  }
  return nullptr;
}

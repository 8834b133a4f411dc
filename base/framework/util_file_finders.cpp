// UtilImpl's file finders: the name as given, with an image extension, then the world, default and mapped
// folders; and the copies of folder texts into callers' buffers.
#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/framework/util_impl.h"

namespace {

const char* const kImageExtensions[] = {".bmp", ".tga", ".jpg", ".jpeg", nullptr};
const char* const kAsNamed[] = {"", nullptr};

// Cut at length - 1 bytes, always terminated; nothing fits a buffer of length 0.
void CopyCut(const char* text, char* buffer, uint32_t length) {
  if (length == 0) return;
  uint32_t i = 0;
  for (; i + 1 < length && text[i]; ++i) buffer[i] = text[i];
  buffer[i] = '\0';
}

// A path that was found is copied only whole: cut short it would name another file, or none.
bool CopyFound(const MiniString& path, char* buffer, uint32_t length) {
  if (path.Length() >= length) return false;
  CopyCut(path.CStr(), buffer, length);
  return true;
}

// The first of folder + name + ending that stays inside the data folder, exists and fits the buffer.
bool FindWithEndings(const MiniString& folder, const char* name, const char* const* endings, char* buffer,
                     uint32_t length) {
  for (; *endings; ++endings) {
    MiniString path = folder + name + *endings;
    if (StaysInsideDataFolder(path.CStr()) && FileSearchFinds(path.CStr()) && CopyFound(path, buffer, length))
      return true;
  }
  return false;
}

}  // namespace

FileLocation UtilImpl::FindInDataFolders(const char* name, const char* const* endings, char* buffer, uint32_t length) {
  if (FindWithEndings(worldFolder, name, endings, buffer, length)) return LOCATION_WORLD;
  if (FindWithEndings(defaultFolder, name, endings, buffer, length)) return LOCATION_DEFAULT;
  MiniString mapped = GetMapping(name);
  if (!mapped.Empty() && FindWithEndings(dataFolder + mapped + "\\", name, endings, buffer, length))
    return LOCATION_MAPPED;
  return LOCATION_NONE;
}

FileLocation UtilImpl::FindDataFile(const char* name, char* buffer, uint32_t length) {
  return FindInDataFolders(name, kAsNamed, buffer, length);
}

FileLocation UtilImpl::FindDataImage(const char* name, char* buffer, uint32_t length) {
  return FindInDataFolders(name, kImageExtensions, buffer, length);
}

FileLocation UtilImpl::FindImage(const char* name, char* buffer, uint32_t length) {
  if (StaysInsideDataFolder(name) && FileSearchFinds(name)) return LOCATION_EXACT;
  if (FindWithEndings(MiniString(), name, kImageExtensions, buffer, length)) return LOCATION_WITH_EXTENSION;
  return LOCATION_NONE;
}

bool UtilImpl::FileExists(const char* path) { return FileSearchFinds(path); }

FileLocation UtilImpl::ResolveImage(const char* nameText, char* buffer, uint32_t length) {
  MiniString name(nameText);  // the caller's name may live in the buffer itself
  // A name that itself leaves the data folder is not handed back: the picture loader would open it as it stands.
  CopyCut(StaysInsideDataFolder(name.CStr()) ? name.CStr() : "", buffer, length);
  FileLocation found = FindImage(name.CStr(), buffer, length);
  // Found as named, the name in the buffer is the result, so it too counts only whole.
  if (found == LOCATION_EXACT && name.Length() >= length) found = LOCATION_NONE;
  if (found != LOCATION_NONE) return found;
  return FindDataImage(name.CStr(), buffer, length);
}

bool UtilImpl::GetDataPath(char* buffer, uint32_t length) {
  CopyCut(dataFolder.CStr(), buffer, length);
  return true;
}

bool UtilImpl::GetDefaultPath(char* buffer, uint32_t length) {
  CopyCut(defaultFolder.CStr(), buffer, length);
  return true;
}

bool UtilImpl::GetWorldPath(char* buffer, uint32_t length) {
  CopyCut(worldFolder.CStr(), buffer, length);
  return true;
}

// FileList over the platform's sorted wildcard listing.
#include "base/common/file_list.h"

#include <string>
#include <vector>

#include "base/platform/files.h"

FileListBase::~FileListBase() = default;

const MiniString& FileListBase::Get(uint32_t i) const {
  // Made at the first call and never deleted, so the reference handed out for an index past the
  // end stays valid until the process ends.
  static const MiniString* empty = new MiniString;
  return i < names.Size() ? names[i] : *empty;
}

FileList::FileList(const char* wildcardPath) {
  directory = wildcardPath;
  uint32_t cut = MiniString::npos;
  for (uint32_t i = 0; i < directory.Length(); ++i)
    if (directory[i] == '\\') cut = i;
  // Cuts after the last backslash and keeps it: for a\b\*.x, cut is 3 and four characters remain,
  // a\b\.
  if (cut != MiniString::npos) directory.Resize(cut + 1);

  std::vector<std::string> found = platform::ListMatchingNames(wildcardPath);
  // A search without a match counts as failed.
  failed = found.empty();
  for (const std::string& name : found) names.PushBack(MiniString(name.c_str(), static_cast<uint32_t>(name.size())));
}

bool FileSearchFinds(const char* wildcardPath) { return !platform::ListMatchingNames(wildcardPath).empty(); }

// FileList: the names that match a wildcard path, with the pattern's folder part.
#pragma once
#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

class FileListBase {
 public:
  virtual ~FileListBase();

  // Name i, or the empty text when i is not below the count.
  const MiniString& Get(uint32_t i) const;
  uint32_t Count() const { return static_cast<uint32_t>(names.Size()); }
  // The pattern cut after its last backslash (the whole pattern when it has none).
  const MiniString& Directory() const { return directory; }
  // Set when the search found nothing.
  bool Failed() const { return failed; }

 protected:
  MiniVector<MiniString> names;
  MiniString directory;
  bool failed = false;
};

// Lists the matches at construction: names without folder, sorted byte-wise, letter case ignored in the match.
class FileList : public FileListBase {
 public:
  explicit FileList(const char* wildcardPath);
};

// True when a search of the path finds anything, files and folders alike; wildcards match.
bool FileSearchFinds(const char* wildcardPath);

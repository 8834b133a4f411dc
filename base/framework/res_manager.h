// ResManager: the zip archives of the data folder, each opened on first use; serves text files from them.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/common/mini_zip.h"

struct ArchiveEntry {
  MiniString fileName;     // without folder
  MiniZip* zip = nullptr;  // owned by the ResManager; null until the archive is first used
};

class ResManager {
 public:
  // Lists the data folder's "*.zip" files once; archives added later in the run are not seen.
  ResManager();
  ~ResManager();
  ResManager(const ResManager&) = delete;
  ResManager& operator=(const ResManager&) = delete;

  // The bytes of the entry that stands for the path, or null and 0. A path inside the data folder is taken
  // relative to it; its first component names the archive ("levels\01.lev" is "levels/01.lev" in levels.zip).
  // The bytes stay valid until exit.
  const char* GetData(const char* path, uint32_t* size);

 private:
  MiniString folder;
  MiniVector<ArchiveEntry> archives;
};

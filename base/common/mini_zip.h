// MiniZip: one zip archive held whole in memory; finds its stored (uncompressed) entries by name.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

struct ZipEntry {
  MiniString name;  // as stored, with "/" separators
  uint32_t size = 0;
  uint32_t offset = 0;  // of the entry's bytes from the start of the archive
};

class MiniZip {
 public:
  // Reads the archive file and its directory; an unreadable file gives an empty archive.
  explicit MiniZip(const char* path);
  // An archive already in memory; the bytes are copied.
  MiniZip(const char* bytes, uint32_t size);
  ~MiniZip();
  MiniZip(const MiniZip&) = delete;
  MiniZip& operator=(const MiniZip&) = delete;

  // The entry's bytes inside the archive's buffer and their count, or null and 0 (byte-equal names).
  const char* Find(const MiniString& name, uint32_t* size) const;

  uint32_t EntryCount() const { return static_cast<uint32_t>(entries.Size()); }
  const ZipEntry& Entry(uint32_t i) const { return entries[i]; }

 private:
  void TakeBuffer(uint64_t size);
  void ReadDirectory();
  void AddEntry(uint64_t record);
  void Drop();

  char* data = nullptr;
  uint32_t size = 0;
  MiniVector<ZipEntry> entries;
};

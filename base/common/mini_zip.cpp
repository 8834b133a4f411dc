// The zip directory walk. Every offset and length from the file is checked against the buffer before use, and
// an entry's bytes start after its own local header, whose extra field standard tools make longer than the
// central one.
#include "base/common/mini_zip.h"

#include <cstdint>
#include <cstring>

#include "base/common/fatal.h"
#include "base/common/log.h"
#include "base/platform/files.h"

namespace {

constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint64_t kCentralSize = 46;  // zip_file_header
constexpr uint64_t kLocalSize = 30;

uint32_t Read16(const char* p) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8);
}

uint32_t Read32(const char* p) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

MiniZip::MiniZip(const char* path) {
  platform::InputFile file(path);
  // Archives beyond 4 GiB cannot be addressed by the format's 32-bit offsets; they read as empty.
  if (file.IsOpen() && file.Size() > 0 && file.Size() <= 0xFFFFFFFFu) {
    TakeBuffer(file.Size());
    size = static_cast<uint32_t>(file.Read(data, size));
  }
  ReadDirectory();
}

MiniZip::MiniZip(const char* bytes, uint32_t count) {
  if (count > 0) {
    TakeBuffer(count);
    memcpy(data, bytes, count);
  }
  ReadDirectory();
}

MiniZip::~MiniZip() { FreeBytes(data); }

void MiniZip::TakeBuffer(uint64_t count) {
  data = static_cast<char*>(AllocateBytes(count));
  if (!data) OutOfMemory("MiniZip::MiniZip", "base\\common\\mini_zip", 88);
  size = static_cast<uint32_t>(count);
}

void MiniZip::ReadDirectory() {
  if (size > 0) {
    char first[4] = {0, 0, 0, 0};
    memcpy(first, data, size < 4 ? size : 4);
    LogMessage("MiniZip INFO: data[0] = %08x\n", Read32(first));
  }
  LogMessage("MiniZip INFO: sizeof(zip_file_header) = %d\n", static_cast<int>(kCentralSize));
  if (size == 0) return;
  if (size < 6) {
    Drop();
    return;
  }
  uint64_t pos = Read32(data + size - 6);
  LogMessage("MiniZip INFO: dir_pos = %x\n", static_cast<uint32_t>(pos));
  uint32_t compressed = 0;
  for (;;) {
    bool signatureInside = pos + 4 <= size;
    uint32_t signature = signatureInside ? Read32(data + pos) : 0;
    if (signature == kEndSignature) {
      // Most tools compress by default; one line tells why such an archive serves nothing.
      if (compressed > 0)
        LogMessage("MiniZip ERROR: compressed entries skipped = %u (only stored entries are read)\n", compressed);
      return;
    }
    if (signatureInside && signature != kCentralSignature) {
      LogMessage("MiniZip ERROR: bad signature = %x\n", signature);
      Drop();
      return;
    }
    // The whole record, with its name, extra field and comment, must lie inside the buffer.
    uint64_t next = UINT64_MAX;
    if (pos + kCentralSize <= size)
      next = pos + kCentralSize + Read16(data + pos + 28) + Read16(data + pos + 30) + Read16(data + pos + 32);
    if (next > size) {
      LogMessage("MiniZip ERROR: bad dir_pos = %x\n", static_cast<uint32_t>(pos));
      Drop();
      return;
    }
    if (Read16(data + pos + 10) != 0) ++compressed;
    AddEntry(pos);
    pos = next;
  }
}

// Takes the record's entry when it is stored and not empty and its bytes lie inside the buffer.
void MiniZip::AddEntry(uint64_t pos) {
  const char* record = data + pos;
  uint32_t method = Read16(record + 10);
  uint32_t entrySize = Read32(record + 24);
  if (method != 0 || entrySize == 0) return;
  MiniString name(record + kCentralSize, Read16(record + 28));

  uint64_t local = Read32(record + 42);
  uint64_t offset = 0;
  bool inside = local + kLocalSize <= size && Read32(data + local) == kLocalSignature;
  if (inside) {
    offset = local + kLocalSize + Read16(data + local + 26) + Read16(data + local + 28);
    inside = offset + entrySize <= size;
  }
  if (!inside) {
    LogMessage("MiniZip ERROR: bad entry = %s\n", name.CStr());
    return;
  }

  ZipEntry* entry = nullptr;
  for (ZipEntry& e : entries)
    if (e.name == name) entry = &e;
  if (!entry) {
    entry = &entries.EmplaceBack();
    entry->name = name;
  }
  entry->size = entrySize;
  entry->offset = static_cast<uint32_t>(offset);
  LogMessage("MiniZip INFO: %s\n", name.CStr());
}

void MiniZip::Drop() {
  FreeBytes(data);
  data = nullptr;
  size = 0;
  entries.Clear();
}

const char* MiniZip::Find(const MiniString& name, uint32_t* entrySize) const {
  for (const ZipEntry& entry : entries)
    if (entry.name == name) {
      *entrySize = entry.size;
      return data + entry.offset;
    }
  *entrySize = 0;
  return nullptr;
}

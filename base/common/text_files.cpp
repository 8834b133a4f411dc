// ReadTextFile and WriteTextFile over the platform's regular-file reads and atomic writes.
#include "base/common/text_files.h"

#include <cstring>
#include <string>

#include "base/common/log.h"
#include "base/common/scramble.h"
#include "base/platform/files.h"

namespace {
// Null until SetArchiveReader installs a look-up; while it is null, ReadTextFile goes straight to
// the disk.
ArchiveReader archiveReader = nullptr;
}

void SetArchiveReader(ArchiveReader reader) { archiveReader = reader; }

MiniString ReadTextFile(const char* fileName, uint32_t flags) {
  if (archiveReader) {
    uint32_t size = 0;
    const char* bytes = archiveReader(fileName, &size);
    // A null or zero-length answer from the archive falls through to the plain file.
    if (bytes && size > 0) {
      LogMessage("---INFO ReadTextFile from res, name = %s\n", fileName);
      return RemoveChar(MiniString(bytes, size), '\r');
    }
  }
  MiniString text;
  std::string contents;
  if (platform::ReadWholeFile(fileName, contents, platform::FileMode::Text))
    text.Assign(contents.data(), static_cast<uint32_t>(contents.size()));
  // Runs on the bytes as read; a file that could not be read leaves the text empty, and
  // unscrambling keeps it empty.
  if (flags & kScrambledText) text = UnscrambleText(text, ScrambleKey());
  return text;
}

bool WriteTextFile(const char* filePath, const MiniString& text, uint32_t flags) {
  MiniString out = (flags & kScrambledText) ? ScrambleText(text, ScrambleKey()) : text;
  // The length is measured after scrambling, whose output bytes are 1-255, so only an unscrambled
  // text can be cut at a zero byte.
  return platform::WriteFileAtomic(filePath, out.CStr(), strlen(out.CStr()), platform::FileMode::Text);
}

MiniString RemoveChar(const MiniString& text, char byte) {
  MiniString result;
  result.Reserve(text.Length() + 1);
  const char* from = text.CStr();
  const char* end = from + text.Length();
  while (from < end) {
    // The search is bounded by the length, so zero bytes in the text do not end it.
    const char* hit = static_cast<const char*>(memchr(from, static_cast<unsigned char>(byte), end - from));
    const char* stop = hit ? hit : end;
    // Appends the run before the hit, which is empty between adjacent hits: removing CR from
    // "a\r\r\nb" appends "a", nothing, then "\nb".
    result.Append(from, static_cast<uint32_t>(stop - from));
    from = hit ? hit + 1 : end;
  }
  return result;
}

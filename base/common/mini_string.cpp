// MiniString's operations: exact growth from a first 128-byte buffer, raw bytes, length-based equality.
#include "base/common/mini_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/common/fatal.h"

namespace {

// Every buffer starts at this size, counting the closing zero, so a string of up to 127 bytes
// never has to grow.
constexpr uint32_t kFirstBuffer = 128;

char* string_mem_alloc(uint32_t size) {
  char* block = static_cast<char*>(AllocateBytes(size));
  if (!block) OutOfMemory("string_mem_alloc", "base\\common\\mini_string", 671);
  return block;
}

// Sizes are computed in 64 bits so that a huge request fails as out of memory instead of wrapping.
uint32_t CheckedSize(uint64_t size) {
  if (size > 0xFFFFFFFFull) OutOfMemory("string_mem_alloc", "base\\common\\mini_string", 671);
  return static_cast<uint32_t>(size);
}

}  // namespace

MiniString::MiniString() : data(string_mem_alloc(kFirstBuffer)), length(0), capacity(kFirstBuffer) { data[0] = '\0'; }

// Like the other converting constructors, this delegates to the default one first: Assign ends in
// Reserve, which reads data, length and capacity, so a valid buffer must already exist.
MiniString::MiniString(const MiniString& source) : MiniString() { Assign(source); }

MiniString::MiniString(const MiniString& source, uint32_t position, uint32_t count) : MiniString() {
  Assign(source, position, count);
}

MiniString::MiniString(const char* text) : MiniString() { Assign(text); }

MiniString::MiniString(const char* bytes, uint32_t count) : MiniString() { Assign(bytes, count); }

MiniString::~MiniString() { FreeBytes(data); }

MiniString& MiniString::operator=(const MiniString& source) { return Assign(source); }

MiniString& MiniString::operator=(const char* text) { return Assign(text); }

MiniString& MiniString::Assign(const MiniString& source, uint32_t position, uint32_t count) {
  // An empty source taken from position 0 clears this string. Without this case the range test
  // below would return early and leave the old text in place. Any other position at or past the
  // source's end leaves the string unchanged.
  if (source.length == 0 && position == 0 && count != 0) {
    Clear();
    return *this;
  }
  if (position >= source.length) return *this;
  uint32_t remaining = source.length - position;
  if (count == npos || count > remaining) count = remaining;
  return Assign(source.data + position, count);
}

MiniString& MiniString::Assign(const char* text) {
  return Assign(text, text ? static_cast<uint32_t>(strlen(text)) : 0);
}

// The bytes may be part of this string's own buffer. A piece of the current text needs no more
// than length + 1 bytes, so Reserve does not move the buffer, and memmove copes with the overlap.
// This is also what makes self-assignment work.
MiniString& MiniString::Assign(const char* bytes, uint32_t count) {
  Reserve(CheckedSize(uint64_t{count} + 1));
  if (count) memmove(data, bytes, count);
  length = count;
  data[length] = '\0';
  return *this;
}

MiniString& MiniString::operator+=(const MiniString& text) {
  if (&text == this) return *this;  // appending a string to itself leaves it unchanged
  return Append(text.data, text.length);
}

MiniString& MiniString::operator+=(const char* text) {
  return Append(text, text ? static_cast<uint32_t>(strlen(text)) : 0);
}

MiniString& MiniString::operator+=(char byte) {
  // Room for the new byte and the closing zero: at length 126 the first 128-byte buffer still
  // suffices, at 127 it grows to 129.
  Reserve(CheckedSize(uint64_t{length} + 2));
  data[length++] = byte;
  data[length] = '\0';
  return *this;
}

MiniString& MiniString::Append(const char* bytes, uint32_t count) {
  // The bytes may lie in this string's own buffer, which Reserve can move.
  if (bytes >= data && bytes < data + capacity) {
    // The copy has a buffer of its own, so the nested call takes the direct path below and the
    // recursion stops after one level.
    MiniString copy(bytes, count);
    return Append(copy.data, copy.length);
  }
  Reserve(CheckedSize(uint64_t{length} + count + 1));
  if (count) memcpy(data + length, bytes, count);
  length += count;
  data[length] = '\0';
  return *this;
}

// A position past the end is pulled back to the end. Inserting two "x" at 1 into "abcd" moves
// "bcd" from 1 to 3 and fills the gap, giving "axxbcd"; the two ranges overlap, hence memmove.
MiniString& MiniString::Insert(uint32_t position, uint32_t count, char byte) {
  if (position > length) position = length;
  Reserve(CheckedSize(uint64_t{length} + count + 1));
  memmove(data + position + count, data + position, length - position);
  memset(data + position, static_cast<unsigned char>(byte), count);
  length += count;
  data[length] = '\0';
  return *this;
}

void MiniString::Erase(uint32_t position, uint32_t count) {
  if (position >= length || count == 0) return;
  // The sum is taken in 64 bits so that a large count cannot wrap and pass for a short range.
  // Erase(1, 2) on "abcdef" moves 6 - 1 - 2 = 3 bytes down and leaves "adef".
  if (count == npos || uint64_t{position} + count >= length) {
    length = position;
  } else {
    memmove(data + position, data + position + count, length - position - count);
    length -= count;
  }
  data[length] = '\0';
}

void MiniString::Resize(uint32_t n, char fill) {
  Reserve(CheckedSize(uint64_t{n} + 1));
  if (n > length) memset(data + length, static_cast<unsigned char>(fill), n - length);
  length = n;
  data[length] = '\0';
}

// n counts the closing zero, so callers ask for the text length plus one. The buffer never
// shrinks. When it grows, pointers obtained earlier from CStr or At no longer hold. Growth is to
// exactly n, so appending byte by byte past the capacity reallocates each time unless the full
// size is reserved beforehand.
void MiniString::Reserve(uint32_t n) {
  if (capacity >= n) return;
  char* grown = string_mem_alloc(n);
  memcpy(grown, data, length + 1);
  FreeBytes(data);
  data = grown;
  capacity = n;
}

void MiniString::Clear() {
  length = 0;
  data[0] = '\0';
}

uint32_t MiniString::Find(const MiniString& pattern, uint32_t from) const {
  return FindBytes(pattern.data, pattern.length, from);
}

uint32_t MiniString::Find(const char* pattern, uint32_t from) const {
  return FindBytes(pattern, pattern ? static_cast<uint32_t>(strlen(pattern)) : 0, from);
}

// Compares each window from the pattern's last byte backwards; on a mismatch at pattern index j the next window
// lines up the next occurrence of the pattern's byte j with index j.
uint32_t MiniString::FindBytes(const char* pattern, uint32_t n, uint32_t from) const {
  if (length == 0 || n == 0 || from > length) return npos;  // a start past the end finds nothing
  uint32_t pos = from;
  // pos never exceeds length, so this unsigned subtraction cannot wrap: from was checked above,
  // and later values come from a hit inside the text.
  while (length - pos >= n) {
    uint32_t j = n;
    while (j > 0 && data[pos + j - 1] == pattern[j - 1]) --j;
    if (j == 0) return pos;
    --j;
    // Searching for "abd" in "abcabd", window 0 fails at j = 2 ("c" against "d"). The next "d" is
    // at 5, so the window moves to 5 - 2 = 3 and matches. No match is skipped, since a later
    // window needs this byte at index j, and starting at pos + j + 1 guarantees progress.
    uint32_t k = FindChar(pattern[j], pos + j + 1);
    if (k == npos) return npos;
    pos = k - j;
  }
  return npos;
}

uint32_t MiniString::FindChar(char byte, uint32_t from) const {
  if (from >= length) return npos;
  const void* hit = memchr(data + from, static_cast<unsigned char>(byte), length - from);
  return hit ? static_cast<uint32_t>(static_cast<const char*>(hit) - data) : npos;
}

int MiniString::Compare(const MiniString& a, const MiniString& b) {
  if (!a.data || !b.data) return 0;
  int difference = strcmp(a.data, b.data);  // strcmp compares bytes as unsigned
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Bytes after an embedded zero count here, while Compare stops at the first zero. Two strings can
// therefore differ under this operator although Compare gives 0.
bool operator==(const MiniString& a, const MiniString& b) {
  return a.Length() == b.Length() && memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}

MiniString operator+(const MiniString& a, const MiniString& b) {
  MiniString sum(a);
  sum.Append(b.CStr(), b.Length());
  return sum;
}

MiniString StringFormat(const char* format, ...) {
  char buffer[1024];
  va_list arguments;
  va_start(arguments, format);
  int n = vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (n < 0) buffer[0] = '\0';
  // The length is measured again from the buffer, because n is the untruncated length and can
  // exceed what was kept.
  return MiniString(buffer);
}

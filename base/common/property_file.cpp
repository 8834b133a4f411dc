// PropertyFile parsing: brace blocks that do not nest, the title between two "#", the type after "[".
#include "base/common/property_file.h"

#include <cstring>

#include "base/common/text_files.h"

namespace {

const char* FindByte(const char* from, const char* end, char byte) {
  return static_cast<const char*>(memchr(from, static_cast<unsigned char>(byte), static_cast<size_t>(end - from)));
}

// Counts the blocks Parse will make, so that the array is allocated once instead of copying every block on growth.
uint32_t CountBlocks(const char* text, const char* end) {
  uint32_t count = 0;
  for (const char* open = FindByte(text, end, '{'); open; open = FindByte(open, end, '{')) {
    const char* close = FindByte(open + 1, end, '}');
    if (!close) break;
    if (close > open + 1) ++count;
    open = close;
  }
  return count;
}

}  // namespace

PropertyFile::PropertyFile() = default;

PropertyFile::PropertyFile(const MiniString& text) { Parse(text); }

PropertyFile::~PropertyFile() = default;

bool PropertyFile::Parse(const MiniString& text) {
  Clear();
  const char* begin = text.CStr();
  const char* end = begin + text.Length();

  blocks.Reserve(CountBlocks(begin, end));
  for (const char* open = FindByte(begin, end, '{'); open; open = FindByte(open, end, '{')) {
    const char* close = FindByte(open + 1, end, '}');
    if (!close) break;  // an open block without its end is dropped
    if (close > open + 1) blocks.EmplaceBack().ParseFrom(open + 1, static_cast<uint32_t>(close - open - 1));
    open = close;
  }

  if (const char* first = FindByte(begin, end, '#'))
    if (const char* second = FindByte(first + 1, end, '#'))
      title.Assign(first + 1, static_cast<uint32_t>(second - first - 1));

  // The type is read from the text after "[" as a zero-terminated string.
  if (const char* bracket = FindByte(begin, end, '[')) {
    type = FirstToken(bracket + 1, static_cast<uint32_t>(strlen(bracket + 1)));
    for (uint32_t i = 0; i < type.Length(); ++i)
      if (type[i] >= 'A' && type[i] <= 'Z') type[i] = static_cast<char>(type[i] - 'A' + 'a');
  }
  return true;
}

bool PropertyFile::Load(const char* fileName, uint32_t flags) { return Parse(ReadTextFile(fileName, flags)); }

const PropertyBlock& PropertyFile::GetBlock(uint32_t i) const {
  return i < blocks.Size() ? blocks[i] : EmptyPropertyBlock();
}

void PropertyFile::Clear() {
  blocks.Clear();
  type.Clear();
  title.Clear();
}

const PropertyFile& EmptyPropertyFile() {
  static const PropertyFile* empty = new PropertyFile;
  return *empty;
}

// The block parser: a byte walk that takes a line at each change from printable to control bytes.
#include "base/common/property_block.h"

#include <cstring>

namespace {

// Control bytes end lines: everything below 0x20 taken as unsigned (TAB, CR, LF, NUL).
inline bool IsControl(char byte) { return static_cast<unsigned char>(byte) < 0x20; }
// Separators end words: everything at most 0x20 taken as signed (so 0x80-0xFF too).
inline bool IsSeparator(char byte) { return static_cast<signed char>(byte) <= 0x20; }

// Narrows [from, to) to its bytes without leading and trailing spaces.
inline void TrimRange(const char*& from, const char*& to) {
  while (from < to && *from == ' ') ++from;
  while (to > from && to[-1] == ' ') --to;
}

inline uint32_t Length(const char* from, const char* to) { return static_cast<uint32_t>(to - from); }

void FirstTokenRange(const char* text, uint32_t length, uint32_t& from, uint32_t& to) {
  from = 0;
  while (from < length && (IsSeparator(text[from]) || text[from] == '{')) ++from;
  to = from;
  while (to < length && !IsSeparator(text[to])) ++to;
}

uint32_t CountEquals(const char* text, uint32_t length) {
  uint32_t count = 0;
  const char* end = text + length;
  for (const char* p = text; (p = static_cast<const char*>(memchr(p, '=', static_cast<size_t>(end - p)))); ++p) ++count;
  return count;
}

}  // namespace

PropertyBlock::PropertyBlock() = default;

PropertyBlock::PropertyBlock(const MiniString& blockText) { ParseFrom(blockText.CStr(), blockText.Length()); }

PropertyBlock::PropertyBlock(const char* blockText, uint32_t length) { ParseFrom(blockText, length); }

PropertyBlock::PropertyBlock(const PropertyBlock& source) : pairs(source.pairs), name(source.name) {}

PropertyBlock& PropertyBlock::operator=(const PropertyBlock& source) {
  if (&source == this) return *this;
  name = source.name;
  pairs = source.pairs;
  return *this;
}

PropertyBlock::~PropertyBlock() = default;

void PropertyBlock::ParseFrom(const char* text, uint32_t length) {
  uint32_t nameFrom = 0;
  uint32_t nameTo = 0;
  FirstTokenRange(text, length, nameFrom, nameTo);
  name.Assign(text + nameFrom, nameTo - nameFrom);
  pairs.Reserve(CountEquals(text, length));  // at most one pair per "=": one allocation for all
  // The last "=" is kept across lines: a line splits at the last "=" seen, if that lies inside it after its
  // first byte. A line is taken only when a control byte ends it, so a block's last line needs a line break.
  uint32_t lineStart = 0;
  uint32_t lastEquals = 0;
  char previous = 0;
  for (uint32_t i = 0; i < length; ++i) {
    char byte = text[i];
    bool control = IsControl(byte);
    if (control != IsControl(previous)) {
      if (!control) {
        lineStart = i;
      } else if (lastEquals > lineStart && lastEquals + 1 < i) {
        const char* keyFrom = text + lineStart;
        const char* keyTo = text + lastEquals;
        const char* valueFrom = keyTo + 1;
        const char* valueTo = text + i;
        TrimRange(keyFrom, keyTo);
        TrimRange(valueFrom, valueTo);
        PropertyPair& pair = pairs.EmplaceBack();
        pair.key.Assign(keyFrom, Length(keyFrom, keyTo));
        pair.value.Assign(valueFrom, Length(valueFrom, valueTo));
      }
    }
    if (byte == '=') lastEquals = i;
    previous = byte;
  }
}

const PropertyPair* PropertyBlock::Find(const char* key) const {
  size_t keyLength = strlen(key);
  for (const PropertyPair& pair : pairs)
    if (pair.key.Length() == keyLength && memcmp(pair.key.CStr(), key, keyLength) == 0) return &pair;
  return nullptr;
}

PropertyPair* PropertyBlock::Find(const char* key) {
  return const_cast<PropertyPair*>(static_cast<const PropertyBlock*>(this)->Find(key));
}

const MiniString& PropertyBlock::GetValue(const char* key) const {
  static const MiniString* empty = new MiniString;
  const PropertyPair* pair = Find(key);
  return pair ? pair->value : *empty;
}

void PropertyBlock::SetValue(const char* key, const char* value) {
  if (PropertyPair* pair = Find(key)) {
    pair->value = value;
    return;
  }
  PropertyPair& pair = pairs.EmplaceBack();
  pair.key = key;
  pair.value = value;
}

void PropertyBlock::SetFloat(const char* key, double number) { SetValue(key, StringFormat("%f", number).CStr()); }

void PropertyBlock::SetInt(const char* key, int number) { SetValue(key, StringFormat("%d", number).CStr()); }

void PropertyBlock::SetUInt(const char* key, uint32_t number) { SetValue(key, StringFormat("%u", number).CStr()); }

void PropertyBlock::Clear() {
  pairs.Clear();
  name.Clear();
  if (textBuffer) textBuffer->Clear();
}

const MiniString& PropertyBlock::ToText() {
  if (!textBuffer) textBuffer.emplace();
  MiniString& text = *textBuffer;
  text.Clear();
  text += "{\n";
  if (!name.Empty()) {
    text += name;
    text += '\n';
  }
  // Appended directly rather than through a bounded format, so a long value is written whole.
  for (const PropertyPair& pair : pairs) {
    text += pair.key.CStr();
    text += '=';
    text += pair.value.CStr();
    text += '\n';
  }
  text += "}\n";
  return text;
}

const PropertyBlock& EmptyPropertyBlock() {
  static const PropertyBlock* empty = new PropertyBlock;
  return *empty;
}

MiniString TrimSpaces(const MiniString& text) {
  const char* from = text.CStr();
  const char* to = from + text.Length();
  TrimRange(from, to);
  return MiniString(from, Length(from, to));
}

MiniString FirstToken(const char* text, uint32_t length) {
  uint32_t from = 0;
  uint32_t to = 0;
  FirstTokenRange(text, length, from, to);
  return MiniString(text + from, to - from);
}

MiniString FirstToken(const MiniString& text) { return FirstToken(text.CStr(), text.Length()); }

char ParseCharValue(const MiniString& text) {
  MiniString value = TrimSpaces(text);
  if (value.Empty()) return 0;
  for (uint32_t i = 0; i + 1 < value.Length(); ++i)
    if (value[i] == '\'' || value[i] == '"') return value[i + 1];
  return value[0];
}

// The language text table: texts by key, from the language file named in options.ini or the built-in English.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

struct TextEntry {
  MiniString key;
  int32_t hash = 0;  // StringHash of the key
  MiniString text;
};

class TextTable {
 public:
  void Add(const MiniString& key, const MiniString& text);
  // Orders the entries by key (MiniString::Compare); of equal keys the one added first stays first.
  void Sort();
  // The first entry's text with that key, or null.
  const MiniString* Find(const MiniString& key) const;

  uint32_t Count() const { return static_cast<uint32_t>(entries.Size()); }
  const TextEntry& Entry(uint32_t i) const { return entries[i]; }
  TextEntry& Entry(uint32_t i) { return entries[i]; }

 private:
  MiniVector<TextEntry> entries;
};

// The text of the key, or the empty text. The table is built on first use.
MiniString GetText(const MiniString& key);
const MiniString& FindText(const MiniString& key);
const TextTable& GetTextTable();

// The steps of building the table, on their own for tests and the fuzz target.
void BuildTextTable(TextTable& table);
void LoadDefaultTexts(TextTable& table);
// Reads the language file (text mode, never from the archives, never unscrambled); false when it cannot be read.
bool LoadTextFile(const char* path, TextTable& table);
// "#" lines carry a key in double quotes; the key's text is the first quoted text before the next "#" line.
void ParseTextFile(const char* bytes, uint32_t size, TextTable& table);
// A text from a file that the program uses as a printf format is taken only when its conversions are exactly
// those of the built-in text; otherwise the built-in text replaces it.
void KeepOnlySafeFormats(TextTable& table);
// True for the built-in keys whose texts the program fills in with StringFormat; the others are drawn as they stand.
bool IsFormatKey(const MiniString& key);

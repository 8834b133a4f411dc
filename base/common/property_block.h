// PropertyBlock: one brace block of key=value lines of the text data format, and the format's word routines.
#pragma once
#include <cstdint>
#include <optional>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

struct PropertyPair {
  MiniString key;
  MiniString value;
};

class PropertyBlock {
 public:
  PropertyBlock();
  // Parses the text between a pair of braces: the first word is the name, key=value lines are the pairs.
  explicit PropertyBlock(const MiniString& blockText);
  PropertyBlock(const char* blockText, uint32_t length);
  // A copy takes the name and the pairs; its text buffer starts empty.
  PropertyBlock(const PropertyBlock& source);
  PropertyBlock& operator=(const PropertyBlock& source);
  virtual ~PropertyBlock();

  // The first pair with the key (byte-equal, case-sensitive), or null.
  const PropertyPair* Find(const char* key) const;
  PropertyPair* Find(const char* key);
  // The first pair's value, or the empty text when no pair has the key.
  const MiniString& GetValue(const char* key) const;

  // Replaces the first pair's value, or appends a new pair at the end.
  void SetValue(const char* key, const char* value);
  void SetFloat(const char* key, double number);   // "%f"
  void SetInt(const char* key, int number);        // "%d"
  void SetUInt(const char* key, uint32_t number);  // "%u"

  // Removes the pairs and empties the name and the text buffer.
  void Clear();
  // The block as text ("{", the name, key=value lines, "}", each ended by a line feed), kept in the block.
  const MiniString& ToText();

  const MiniString& Name() const { return name; }
  // Objects save themselves into a block under their own name.
  void SetName(const MiniString& text) { name = text; }
  uint32_t PairCount() const { return static_cast<uint32_t>(pairs.Size()); }
  const PropertyPair& Pair(uint32_t i) const { return pairs[i]; }

  // Reads a block text into this (empty) block; the parser's entry for text that lies inside a larger buffer.
  void ParseFrom(const char* blockText, uint32_t length);

 private:
  MiniVector<PropertyPair> pairs;
  MiniString name;
  // Made by the first ToText: most blocks are only read, and every MiniString costs an allocation.
  std::optional<MiniString> textBuffer;
};

// The block every out-of-range look-up returns, empty for the whole run.
const PropertyBlock& EmptyPropertyBlock();

// Removes leading and trailing spaces (0x20 only).
MiniString TrimSpaces(const MiniString& text);
// The first word: separators (bytes at most 0x20 taken as signed, so also 0x80-0xFF) and "{" at the front are
// skipped, then the bytes up to the next separator are taken.
MiniString FirstToken(const MiniString& text);
MiniString FirstToken(const char* text, uint32_t length);
// A one-character value: 'x', x and "x" all give x; the empty text gives 0.
char ParseCharValue(const MiniString& text);

// PropertyFile: a parsed text data file: its blocks, the type word after "[" and the text between two "#".
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"

class PropertyFile {
 public:
  PropertyFile();
  explicit PropertyFile(const MiniString& text);
  virtual ~PropertyFile();

  // Clears, then reads the blocks, the title and the type. Lenient: what cannot be read is dropped; always true.
  bool Parse(const MiniString& text);
  // ReadTextFile(fileName, flags) and Parse; a missing file gives an empty PropertyFile.
  bool Load(const char* fileName, uint32_t flags);
  // Block i, or the empty block when i is not below the block count.
  const PropertyBlock& GetBlock(uint32_t i) const;
  void Clear();

  uint32_t BlockCount() const { return static_cast<uint32_t>(blocks.Size()); }
  // The lower-cased first word after the first "[".
  const MiniString& Type() const { return type; }
  // The bytes between the first two "#" (a help page's text, a level's tile map).
  const MiniString& Title() const { return title; }

 private:
  MiniVector<PropertyBlock> blocks;
  MiniString type;
  MiniString title;
};

// An empty file for the whole run.
const PropertyFile& EmptyPropertyFile();

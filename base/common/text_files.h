// Whole-file text input and output: archives of the data folder first, then the plain file.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

// Flag bit 0: the plain file is scrambled (saved games, the high-score table).
constexpr uint32_t kScrambledText = 1;

// The whole text of the file, or the empty text when it is neither in an archive nor on disk. Text from an
// archive has its CR bytes removed and is never unscrambled.
MiniString ReadTextFile(const char* fileName, uint32_t flags);
// Writes the text (up to its first zero byte) in text mode, replacing the file atomically. False when the file
// could not be written; the old file is then left as it was.
bool WriteTextFile(const char* filePath, const MiniString& text, uint32_t flags);

// A copy of the text without any occurrence of the byte.
MiniString RemoveChar(const MiniString& text, char byte);

// The archives' look-up: the bytes that stand for a path, or null. The resource manager, a room above this one,
// installs itself here when the program is linked with it.
using ArchiveReader = const char* (*)(const char* path, uint32_t* size);
void SetArchiveReader(ArchiveReader reader);

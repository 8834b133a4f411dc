// HiScoreTable: the local high scores, at most nine records in ascending score order, kept in "local.hi".
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

struct HiScoreEntry {
  MiniString name;
  uint32_t score = 0;
};

class HiScoreTable {
 public:
  // Loads the table from the file (flags as for ReadTextFile); a missing or broken file gives what is valid of it.
  HiScoreTable(const char* fileName, uint32_t flags, uint32_t maximum);
  // Loads from readFrom and saves to fileName.
  HiScoreTable(const char* fileName, const char* readFrom, uint32_t flags, uint32_t maximum);
  // Saves, then frees the entries.
  virtual ~HiScoreTable();

  // Inserts the record in score order, dropping the lowest of a full table; false when the score is too low.
  bool Add(const char* name, uint32_t score);
  // True when the score is above 0 and beats the lowest record or the table is not full.
  bool IsHiScore(uint32_t score) const;
  bool RemoveAt(uint32_t i);
  MiniString GetName(uint32_t i) const;
  uint32_t GetScore(uint32_t i) const;
  // Writes the table, scrambled; the result of the write. A file that was there but could not be read is kept
  // (false): it may hold scores this table never saw.
  bool Save();

  uint32_t Count() const { return static_cast<uint32_t>(entries.Size()); }
  // The record added last, or kNoLastEntry when none is known.
  uint32_t Last() const { return last; }
  uint32_t Maximum() const { return maximum; }

 private:
  MiniVector<HiScoreEntry> entries;
  uint32_t maximum;
  uint32_t last = 0;
  MiniString fileName;
  uint32_t flags;
  bool unreadable = false;
};

constexpr uint32_t kNoLastEntry = 0xFFFFFFFFu;

// "local.hi" in the executable's folder, beside options.ini.
const char* GetHiScoreFileName();
// The file the one table is read from: the one beside the program, or, while there is none, a "local.hi" in the
// folder the program was started from, where earlier builds kept it. Saving always goes beside the program.
MiniString HiScoreFileToRead();
// The one table, loaded on first use and saved once more when the program ends.
HiScoreTable* GetHiScoreTable();
// The longest name: what the high-score window's line editor takes.
constexpr uint32_t kHiScoreNameLength = 16;
// A name as the file can hold it: printable ASCII without "=", "{", "}" and "#"; other bytes become blanks.
// Longer names are cut to kHiScoreNameLength, so the window never receives more than it can show.
MiniString CleanHiScoreName(const char* name);

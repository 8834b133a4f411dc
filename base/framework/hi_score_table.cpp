// Loading, ordering and saving the high-score table.
#include "base/framework/hi_score_table.h"

#include <cstring>

#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/common/property_file.h"
#include "base/common/text_files.h"
#include "base/framework/singleton.h"
#include "base/platform/files.h"

namespace {

// The leading decimal digits of a value, saturating at 32 bits; a value that starts otherwise is 0.
uint32_t LeadingNumber(const MiniString& text) {
  // The 64-bit accumulator cannot wrap: before each step it is at most 4294967295, and ten times
  // that plus 9 still fits. "120abc" gives 120, "-5" gives 0.
  uint64_t number = 0;
  for (uint32_t i = 0; i < text.Length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    number = number * 10 + static_cast<uint64_t>(text[i] - '0');
    if (number > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(number);
}

// The "last" index as written: a leading "-" makes it negative, which names no record.
int64_t LastIndex(const MiniString& text) {
  if (text.Length() > 0 && text[0] == '-') return -1;
  return LeadingNumber(text);
}

// Insertion sort keeps equal scores in file order; tables are at most a few records long.
void SortByScore(MiniVector<HiScoreEntry>& entries) {
  // Each entry moves down past strictly greater scores only: 30, 10, 20 becomes 10, 30, 20 and
  // then 10, 20, 30.
  for (size_t i = 1; i < entries.Size(); ++i)
    for (size_t j = i; j > 0 && entries[j - 1].score > entries[j].score; --j) {
      HiScoreEntry swap = entries[j];
      entries[j] = entries[j - 1];
      entries[j - 1] = swap;
    }
}

class LocalHiScoreTable : public HiScoreTable {
 public:
  LocalHiScoreTable() : HiScoreTable(GetHiScoreFileName(), HiScoreFileToRead().CStr(), kScrambledText, 9) {}
};

}  // namespace

MiniString CleanHiScoreName(const char* name) {
  MiniString clean(name);
  if (clean.Length() > kHiScoreNameLength) clean.Resize(kHiScoreNameLength);
  for (uint32_t i = 0; i < clean.Length(); ++i) {
    // As an unsigned value, a byte above 127 compares as large instead of negative on platforms
    // where char is signed.
    unsigned char byte = static_cast<unsigned char>(clean[i]);
    if (byte < 32 || byte > 126 || byte == '=' || byte == '{' || byte == '}' || byte == '#') clean[i] = ' ';
  }
  return clean;
}

HiScoreTable::HiScoreTable(const char* name, uint32_t fileFlags, uint32_t maximumCount)
    : HiScoreTable(name, name, fileFlags, maximumCount) {}

HiScoreTable::HiScoreTable(const char* name, const char* readFrom, uint32_t fileFlags, uint32_t maximumCount)
    : maximum(maximumCount), fileName(name), flags(fileFlags) {
  // As options.ini: a file the program may write but not read would be replaced by an empty table.
  unreadable = platform::IsRegularFile(name) && !platform::InputFile(name).IsOpen();
  int64_t lastIndex = 0;
  PropertyFile file;
  file.Load(readFrom, flags);
  for (uint32_t i = 0; i < file.BlockCount(); ++i) {
    const PropertyBlock& block = file.GetBlock(i);
    if (block.Name() == "record") {
      HiScoreEntry entry;
      entry.name = CleanHiScoreName(block.GetValue("name").CStr());
      entry.score = LeadingNumber(block.GetValue("score"));
      if (entry.score != 0) entries.PushBack(entry);
    } else if (block.Name() == "params") {
      lastIndex = LastIndex(block.GetValue("last"));
    }
  }
  SortByScore(entries);
  entries.Reserve(maximum);
  // A hand-edited file may hold more records than fit: the best ones stay.
  if (entries.Size() > maximum) entries.Erase(entries.begin(), entries.begin() + (entries.Size() - maximum));
  // An index that names no record is none: the lowest row is not lit, nor renamed, for it.
  last = lastIndex >= 0 && lastIndex < int64_t(entries.Size()) ? uint32_t(lastIndex) : kNoLastEntry;
}

HiScoreTable::~HiScoreTable() { Save(); }

// The lowest score sits at index 0, so a full table makes room there. With a maximum of 3 and
// scores 10, 20, 30, adding 25 removes 10, inserts before 30 and sets last to 1.
bool HiScoreTable::Add(const char* name, uint32_t score) {
  if (entries.Size() >= maximum) {
    // A score equal to the lowest does not displace it. The Empty test covers a maximum of 0,
    // where there is no entry to compare with.
    if (entries.Empty() || entries[0].score >= score) return false;
    entries.Erase(entries.begin());
  }
  HiScoreEntry entry;
  entry.name = CleanHiScoreName(name);
  entry.score = score;
  for (uint32_t i = 0; i < entries.Size(); ++i) {
    // Stopping at an equal score puts the newcomer before it, so the earlier holder of the same
    // score keeps the higher rank.
    if (entries[i].score >= score) {
      entries.Insert(entries.begin() + i, entry);
      last = i;
      return true;
    }
  }
  // Reached when the table is empty or the score beats every entry; the new record becomes the
  // best one.
  entries.PushBack(entry);
  last = static_cast<uint32_t>(entries.Size() - 1);
  return true;
}

bool HiScoreTable::IsHiScore(uint32_t score) const {
  if (score == 0) return false;
  if (entries.Size() < maximum) return true;
  return !entries.Empty() && entries[0].score < score;
}

bool HiScoreTable::RemoveAt(uint32_t i) {
  if (i >= entries.Size()) return false;
  entries.Erase(entries.begin() + i);
  return true;
}

MiniString HiScoreTable::GetName(uint32_t i) const { return i < entries.Size() ? entries[i].name : MiniString(); }

uint32_t HiScoreTable::GetScore(uint32_t i) const { return i < entries.Size() ? entries[i].score : 0; }

bool HiScoreTable::Save() {
  if (unreadable) {
    LogMessage("error: high scores not read, so not written = %s \n", fileName.CStr());
    return false;
  }
  MiniString text = "[\nHI_SCORES\n\n{\nparams\n";
  text += StringFormat("last = %d\n", static_cast<int>(last));
  text += "}\n";
  for (const HiScoreEntry& entry : entries) {
    if (entry.score == 0) continue;
    text += "{\nrecord\nname = ";
    text += entry.name;
    // Unsigned, so a score above 2^31 does not come back negative and get dropped.
    text += StringFormat("\nscore = %u\n}\n", entry.score);
  }
  text += "\n]\n";
  if (WriteTextFile(fileName.CStr(), text, kScrambledText)) return true;
  LogMessage("error: not write high scores = %s \n", fileName.CStr());
  return false;
}

const char* GetHiScoreFileName() {
  static const MiniString* name = new MiniString(GetExeDir() + "local.hi");  // exit routines still save
  return name->CStr();
}

MiniString HiScoreFileToRead() {
  const char* beside = GetHiScoreFileName();
  MiniString started = MiniString(platform::StartFolder().c_str()) + "local.hi";
  if (platform::IsRegularFile(beside) || platform::IsFolder(beside) || !platform::IsRegularFile(started.CStr()))
    return MiniString(beside);
  LogMessage("info: high scores read from the start folder = %s \n", started.CStr());
  return started;
}

HiScoreTable* GetHiScoreTable() { return Singleton<LocalHiScoreTable>::Get(); }

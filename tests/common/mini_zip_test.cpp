// MiniZip: archives made by the zip tool, and damaged archives that must never be read outside their buffer.
#include "base/common/mini_zip.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/common/fatal.h"
#include "base/common/folders.h"
#include "support/test_folder.h"

namespace {

std::string Found(const MiniZip& zip, const char* name) {
  uint32_t size = 0;
  const char* bytes = zip.Find(MiniString(name), &size);
  return bytes ? std::string(bytes, size) : "<none>";
}

// The string may be a temporary that is gone before the zip is read, as in the prefix test, so the
// tests count on MiniZip holding bytes of its own.
MiniZip FromBytes(const std::string& bytes) { return MiniZip(bytes.data(), static_cast<uint32_t>(bytes.size())); }

// Zip fields are little-endian: 0x1234 is appended as 34 12, whatever the byte order of the
// machine.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// Overwrites in place and does not grow the string, so at + 4 must not pass its end.
void Set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Set16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Method 0 means stored and 8 deflated, but the data is written as given under either number. The
// two extra fields are separate because their lengths may differ between the local header and the
// central record.
struct Member {
  Member(std::string n, std::string d, uint32_t m = 0, std::string local = "", std::string central = "")
      : name(std::move(n)),
        data(std::move(d)),
        method(m),
        localExtra(std::move(local)),
        centralExtra(std::move(central)) {}
  std::string name;
  std::string data;
  uint32_t method;
  std::string localExtra;
  std::string centralExtra;
};

// A small archive in the layout of the format; central record i starts at central[i].
struct Archive {
  std::string bytes;
  std::vector<size_t> central;
  size_t directory = 0;
};

// Local headers and data go first, then the central records that point back at them, then the end
// record. Checksums are written as 0, so entries built here read back only while the reader does
// not verify them.
Archive Build(const std::vector<Member>& members) {
  Archive a;
  // Start of each local header, kept for the offset field of the matching central record.
  std::vector<size_t> local;
  for (const Member& m : members) {
    local.push_back(a.bytes.size());
    Put32(a.bytes, 0x04034B50);
    Put16(a.bytes, 10), Put16(a.bytes, 0), Put16(a.bytes, m.method), Put32(a.bytes, 0), Put32(a.bytes, 0);
    // Compressed and full size are equal because the data is not packed.
    Put32(a.bytes, static_cast<uint32_t>(m.data.size())), Put32(a.bytes, static_cast<uint32_t>(m.data.size()));
    // These lengths sit at bytes 26 and 28 of the 30-byte local header. The first header starts at
    // 0, so the damage case that sets byte 28 of the archive hits its extra length.
    Put16(a.bytes, static_cast<uint32_t>(m.name.size())), Put16(a.bytes, static_cast<uint32_t>(m.localExtra.size()));
    a.bytes += m.name + m.localExtra + m.data;
  }
  a.directory = a.bytes.size();
  for (size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    a.central.push_back(a.bytes.size());
    Put32(a.bytes, 0x02014B50);
    // The method lands at byte 10 of the record, the offset the compressed-entry case overwrites.
    Put16(a.bytes, 20), Put16(a.bytes, 10), Put16(a.bytes, 0), Put16(a.bytes, m.method);
    Put32(a.bytes, 0), Put32(a.bytes, 0);
    // The full size is the second of the two, at byte 24; the name length follows at byte 28.
    Put32(a.bytes, static_cast<uint32_t>(m.data.size())), Put32(a.bytes, static_cast<uint32_t>(m.data.size()));
    Put16(a.bytes, static_cast<uint32_t>(m.name.size())), Put16(a.bytes, static_cast<uint32_t>(m.centralExtra.size()));
    Put16(a.bytes, 0), Put16(a.bytes, 0), Put16(a.bytes, 0), Put32(a.bytes, 0);
    // Byte 42, the last field of the fixed 46 bytes before the name.
    Put32(a.bytes, static_cast<uint32_t>(local[i]));
    a.bytes += m.name + m.centralExtra;
  }
  // Measured before the end record is appended, or its bytes would count as part of the directory.
  size_t directorySize = a.bytes.size() - a.directory;
  Put32(a.bytes, 0x06054B50);
  Put16(a.bytes, 0), Put16(a.bytes, 0);
  Put16(a.bytes, static_cast<uint32_t>(members.size())), Put16(a.bytes, static_cast<uint32_t>(members.size()));
  Put32(a.bytes, static_cast<uint32_t>(directorySize)), Put32(a.bytes, static_cast<uint32_t>(a.directory));
  Put16(a.bytes, 0);
  return a;
}

TEST(MiniZip, ReadsArchivesOfTheZipToolWithTheirLongerLocalExtraField) {
  WriteTestFile("stage/levels/01.lev", "{hero\r\nx=1\r\n}\r\n");
  WriteTestFile("stage/levels/sub/02.lev", "second");
  WriteTestFile("stage/levels/packed.lev", std::string(4000, 'a'));
  // -0 stores and -9 deflates, so plain.zip holds both kinds. -X leaves out the extra attributes,
  // which gives bare.zip its shorter headers.
  ASSERT_EQ(RunInTestFolder("cd stage && zip -q -0 ../plain.zip levels/01.lev levels/sub/02.lev && "
                            "zip -q -9 ../plain.zip levels/packed.lev && zip -q -0 -X ../bare.zip levels/01.lev"),
            0);
  std::string raw = ReadTestFile("plain.zip");
  // Bytes 28 and 29 hold the first local extra length. If it were 0, the test would pass without
  // covering data that starts after an extra field.
  ASSERT_NE(raw.substr(28, 2), std::string(2, '\0')) << "the tool wrote no local extra field";

  MiniZip zip((TestFolderProgramPath() + "plain.zip").c_str());
  EXPECT_EQ(Found(zip, "levels/01.lev"), "{hero\r\nx=1\r\n}\r\n");
  EXPECT_EQ(Found(zip, "levels/sub/02.lev"), "second");
  EXPECT_EQ(Found(zip, "levels/packed.lev"), "<none>");  // compressed entries are not taken
  EXPECT_EQ(Found(zip, "levels/"), "<none>");
  EXPECT_EQ(Found(zip, "Levels/01.lev"), "<none>");  // names are case-sensitive
  EXPECT_EQ(Found(zip, "levels\\01.lev"), "<none>");

  MiniZip bare((TestFolderProgramPath() + "bare.zip").c_str());
  EXPECT_EQ(Found(bare, "levels/01.lev"), "{hero\r\nx=1\r\n}\r\n");

  std::string log = ReadTestFile("test.log");
  EXPECT_NE(log.find("MiniZip INFO: data[0] = 04034b50\nMiniZip INFO: sizeof(zip_file_header) = 46\n"
                     "MiniZip INFO: dir_pos = "),
            std::string::npos);
  EXPECT_NE(log.find("MiniZip INFO: levels/sub/02.lev\n"), std::string::npos);
}

TEST(MiniZip, KeepsTheLaterOfTwoEntriesWithOneName) {
  Archive a = Build({{"a.txt", "first"}, {"b.txt", "bee"}, {"a.txt", "second"}, {"empty.txt", ""}});
  MiniZip zip = FromBytes(a.bytes);
  // Two, not four: a.txt counts once and the entry without data is not listed.
  EXPECT_EQ(zip.EntryCount(), 2u);
  EXPECT_EQ(Found(zip, "a.txt"), "second");
  EXPECT_EQ(Found(zip, "b.txt"), "bee");
  EXPECT_EQ(Found(zip, "empty.txt"), "<none>");
}

TEST(MiniZip, DamagedArchivesSkipTheBadEntryOrReadAsEmpty) {
  const Archive good = Build({{"bad.txt", "bad entry"}, {"ok.txt", "fine"}});
  const size_t bad = good.central[0];
  // The end record is 22 bytes long when no comment follows it.
  const size_t end = good.bytes.size() - 22;
  const struct {
    const char* why;
    // Gets its own copy of the bytes, the start of bad.txt's central record and the start of the
    // end record. Offsets added to them are the field positions laid down in Build: at + 42 is the
    // local header offset and e + 16 the directory position.
    void (*damage)(std::string& bytes, size_t bad, size_t end);
    // Damage confined to one entry's sizes or local header costs that entry alone. A bad signature
    // or name length leaves no way to find the next record, so ok.txt, which comes second, is lost
    // too.
    const char* ok;  // what "ok.txt" reads as afterwards
    // For the comment case this is just the prefix. With "abc" appended, the four bytes starting 6
    // before the end are 00 03 00 61, which make no usable directory position.
    const char* logged;
  } cases[] = {
      {"size past the end", [](std::string& b, size_t at, size_t) { Set32(b, at + 24, 0xFFFFFFF0u); }, "fine",
       "MiniZip ERROR: bad entry = bad.txt\n"},
      {"local header offset past the end", [](std::string& b, size_t at, size_t) { Set32(b, at + 42, 0x7FFFFFFFu); },
       "fine", "MiniZip ERROR: bad entry = bad.txt\n"},
      {"local header offset wrapping", [](std::string& b, size_t at, size_t) { Set32(b, at + 42, 0xFFFFFFFFu); },
       "fine", "MiniZip ERROR: bad entry = bad.txt\n"},
      {"no local header where the offset points", [](std::string& b, size_t at, size_t) { Set32(b, at + 42, 4); },
       "fine", "MiniZip ERROR: bad entry = bad.txt\n"},
      {"local extra length past the end", [](std::string& b, size_t, size_t) { Set16(b, 28, 0xFFFF); }, "fine",
       "MiniZip ERROR: bad entry = bad.txt\n"},
      {"compressed entry", [](std::string& b, size_t at, size_t) { Set16(b, at + 10, 8); }, "fine",
       "MiniZip ERROR: compressed entries skipped = 1 (only stored entries are read)\n"},
      {"name length past the end", [](std::string& b, size_t at, size_t) { Set16(b, at + 28, 0xFFFF); }, "<none>",
       "MiniZip ERROR: bad dir_pos = "},
      {"bad record signature", [](std::string& b, size_t at, size_t) { Set32(b, at, 0x12345678); }, "<none>",
       "MiniZip ERROR: bad signature = 12345678\n"},
      {"directory position past the end", [](std::string& b, size_t, size_t e) { Set32(b, e + 16, 0xFFFFFFF0u); },
       "<none>", "MiniZip ERROR: bad dir_pos = fffffff0\n"},
      {"directory position in the last bytes",
       [](std::string& b, size_t, size_t) { Set32(b, b.size() - 6, b.size() - 2); }, "<none>",
       "MiniZip ERROR: bad dir_pos = "},
      // The directory position is then read from the end record's disk numbers: 0, the first local header.
      {"truncated before the end record", [](std::string& b, size_t, size_t e) { b.resize(e + 10); }, "<none>",
       "MiniZip ERROR: bad signature = 4034b50\n"},
      {"an archive comment", [](std::string& b, size_t, size_t e) { Set16(b, e + 20, 3), b += "abc"; }, "<none>",
       "MiniZip ERROR: "},
  };
  for (const auto& c : cases) {
    std::string bytes = good.bytes;
    c.damage(bytes, bad, end);
    // Messages are appended during a run, so without emptying the log a case could match a line
    // left by an earlier one.
    WriteTestFile("test.log", "");
    MiniZip zip = FromBytes(bytes);
    EXPECT_EQ(Found(zip, "bad.txt"), "<none>") << c.why;
    EXPECT_EQ(Found(zip, "ok.txt"), c.ok) << c.why;
    EXPECT_NE(ReadTestFile("test.log").find(c.logged), std::string::npos) << c.why << "\n" << ReadTestFile("test.log");
  }
}

// Python's zipfile deflates by default, as most tools do: such an archive serves nothing, and the log says why
// once, not once per entry.
TEST(MiniZip, AnArchiveOfCompressedEntriesIsSkippedWithOneLogLine) {
  WriteTestFile("stage/levels/01.lev", "level one");
  WriteTestFile("stage/levels/02.lev", "level two");
  ASSERT_EQ(RunInTestFolder("cd stage && /usr/bin/python3 -m zipfile -c ../levels.zip levels/01.lev levels/02.lev"), 0);
  MiniZip zip((TestFolderProgramPath() + "levels.zip").c_str());
  EXPECT_EQ(zip.EntryCount(), 0u);
  EXPECT_EQ(Found(zip, "levels/01.lev"), "<none>");
  std::string log = ReadTestFile("test.log");
  const std::string line = "MiniZip ERROR: compressed entries skipped = 2 (only stored entries are read)\n";
  size_t at = log.find(line);
  EXPECT_NE(at, std::string::npos) << log;
  // Searching from one past the first match proves the line is not repeated. Had there been no
  // match, npos + 1 wraps to 0 and the search simply starts over.
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
}

TEST(MiniZip, EveryPrefixOfAnArchiveIsReadSafely) {
  // The second entry has 2 extra bytes locally and 4 centrally. Taking the central length for the
  // local header would start its data 2 bytes late and miss the "y".
  const Archive a = Build({{"levels/01.lev", "level one"}, {"x", "y", 0, "ab", "abcd"}});
  // Runs from the empty string up to and including the whole archive. How many entries a cut
  // archive lists is left open; those it lists must be found and have data.
  for (size_t n = 0; n <= a.bytes.size(); ++n) {
    MiniZip zip = FromBytes(a.bytes.substr(0, n));
    for (uint32_t i = 0; i < zip.EntryCount(); ++i) {
      uint32_t size = 0;
      const char* bytes = zip.Find(zip.Entry(i).name, &size);
      ASSERT_NE(bytes, nullptr);
      EXPECT_NE(std::string(bytes, size), "") << n;  // under AddressSanitizer this reads every byte
    }
  }
  // Shows the loop did not pass merely because nothing was listed.
  EXPECT_EQ(Found(FromBytes(a.bytes), "x"), "y");
}

TEST(MiniZip, NonArchivesAndMissingFilesAreEmpty) {
  WriteTestFile("text.zip", "this is not an archive at all, just text");
  WriteTestFile("empty.zip", "");
  RunInTestFolder("mkdir folder.zip");
  for (const char* name : {"text.zip", "empty.zip", "folder.zip", "missing.zip"}) {
    MiniZip zip((TestFolderProgramPath() + name).c_str());
    EXPECT_EQ(zip.EntryCount(), 0u) << name;
    EXPECT_EQ(Found(zip, ""), "<none>") << name;
  }
  // Two bytes are fewer than any record of the format needs.
  EXPECT_EQ(FromBytes("PK").EntryCount(), 0u);
}

TEST(MiniZip, AFailedAllocationIsFatal) {
  // Finds the log's folder while allocation still works, so the fatal report can be written.
  GetExeDir();
  WriteTestFile("a.zip", Build({{"a", "b"}}).bytes);
  EXPECT_EXIT(
      {
        FailAllocationsForTesting(true);
        MiniZip zip((TestFolderProgramPath() + "a.zip").c_str());
      },
      testing::KilledBySignal(SIGABRT), "");
  // The child process wrote this log into the shared test folder, so the parent can read it after
  // the abort.
  std::string log = ReadTestFile("test.log");
  EXPECT_NE(log.find("out of memory msg: 'MiniZip::MiniZip' file - base\\common\\mini_zip  line - 88\n"),
            std::string::npos);
}

}  // namespace

// The high-score table: ordering, the full-table rules, the file it writes and what it makes of bad files.
#include "base/framework/hi_score_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/common/scramble.h"
#include "base/common/text_files.h"
#include "support/test_folder.h"

namespace {

// Reads the table by index, lowest score first, so expected lists in these tests run upwards.
std::vector<uint32_t> Scores(const HiScoreTable& table) {
  std::vector<uint32_t> scores;
  for (uint32_t i = 0; i < table.Count(); ++i) scores.push_back(table.GetScore(i));
  return scores;
}

// Stores the text in the scrambled form that a table opened with kScrambledText reads back. The
// text goes through c_str(), so a zero byte would end it early.
void WriteScrambled(const std::string& name, const std::string& text) {
  WriteTestFile(name, ScrambleText(MiniString(text.c_str()), ScrambleKey()).CStr());
}

// Builds the plain layout with names p0, p1 and so on and scores rising by one: Records(3, 10)
// holds 10, 11 and 12. The value of last is written unchecked, so a caller can put an index there
// that no record has.
std::string Records(int count, int firstScore, int last = 0) {
  std::string text = "[\nHI_SCORES\n\n{\nparams\nlast = " + std::to_string(last) + "\n}\n";
  for (int i = 0; i < count; ++i)
    text += "{\nrecord\nname = p" + std::to_string(i) + "\nscore = " + std::to_string(firstScore + i) + "\n}\n";
  return text + "\n]\n";
}

}  // namespace

TEST(HiScoreTable, KeepsAscendingOrderAndTheLastInserted) {
  HiScoreTable table("scores.hi", kScrambledText, 9);
  // Zero is refused even while the table has room; 1 is enough.
  EXPECT_FALSE(table.IsHiScore(0));
  EXPECT_TRUE(table.IsHiScore(1));
  table.Add("a", 100);
  table.Add("b", 300);
  EXPECT_TRUE(table.Add("c", 200));
  EXPECT_EQ(Scores(table), (std::vector<uint32_t>{100, 200, 300}));
  // Last() is an index into the ascending order, not a count of insertions: 200 landed between 100
  // and 300, at 1.
  EXPECT_EQ(table.Last(), 1u);
  table.Add("d", 200);  // among equal scores the newest goes lowest
  EXPECT_EQ(table.Last(), 1u);
  EXPECT_STREQ(table.GetName(1).CStr(), "d");
  EXPECT_STREQ(table.GetName(2).CStr(), "c");
  table.Add("e", 400);
  EXPECT_EQ(table.Last(), 4u);
  EXPECT_TRUE(table.RemoveAt(0));
  // The removal left four entries, 0 to 3, so index 4 is now past the end.
  EXPECT_FALSE(table.RemoveAt(4));
  EXPECT_STREQ(table.GetName(99).CStr(), "");
  EXPECT_EQ(table.GetScore(99), 0u);
}

TEST(HiScoreTable, AFullTableTakesOnlyBetterScores) {
  HiScoreTable table("scores.hi", kScrambledText, 9);
  // Fills all nine places with 50, 60 and so on up to 130.
  for (uint32_t s = 50; s < 50 + 9 * 10; s += 10) table.Add("x", s);
  ASSERT_EQ(table.Count(), 9u);
  // Equalling the lowest score does not displace it once the table is full; 51 is the first score
  // that does.
  EXPECT_FALSE(table.IsHiScore(50));
  EXPECT_FALSE(table.Add("late", 50));
  EXPECT_EQ(table.GetScore(0), 50u);
  EXPECT_TRUE(table.IsHiScore(51));
  EXPECT_TRUE(table.Add("new", 51));
  // The old lowest entry, 50, was dropped to make room, so the newcomer sits at index 0 and the
  // count stays at nine.
  EXPECT_EQ(table.GetScore(0), 51u);
  EXPECT_EQ(table.Last(), 0u);
  EXPECT_EQ(table.Count(), 9u);

  // A table with room for nothing is always full and has no lowest entry to compare with.
  HiScoreTable none("none.hi", kScrambledText, 0);
  EXPECT_FALSE(none.IsHiScore(100));
  EXPECT_FALSE(none.Add("x", 100));
  EXPECT_EQ(none.Count(), 0u);
}

TEST(HiScoreTable, SavesTheLayoutScrambled) {
  {
    HiScoreTable table("scores.hi", kScrambledText, 9);
    table.Add("ann", 100);
    table.Add("bob", 300);
    table.Add("cy", 200);
  }  // the destructor saves
  std::string scrambled = ReadTestFile("scores.hi");
  EXPECT_EQ(scrambled.find('\n'), std::string::npos);
  EXPECT_EQ(ReadTextFile("scores.hi", kScrambledText), MiniString("[\nHI_SCORES\n\n{\nparams\nlast = 1\n}\n"
                                                                  "{\nrecord\nname = ann\nscore = 100\n}\n"
                                                                  "{\nrecord\nname = cy\nscore = 200\n}\n"
                                                                  "{\nrecord\nname = bob\nscore = 300\n}\n"
                                                                  "\n]\n"));
}

TEST(HiScoreTable, WrittenByOneProcessReadByAnother) {
  // The child process fills the one table and ends normally: the table saves itself on the way out.
  EXPECT_EXIT(
      {
        HiScoreTable* table = GetHiScoreTable();
        table->Add("first", 1000);
        table->Add("second", 2500);
        table->Add("third", 1700);
        exit(0);
      },
      testing::ExitedWithCode(0), "");
  // The child's additions never touch this process's memory, so the entries can arrive here only
  // through the file. That is why the table is first asked for after the child has ended.
  HiScoreTable* table = GetHiScoreTable();
  ASSERT_EQ(table->Count(), 3u);
  EXPECT_EQ(Scores(*table), (std::vector<uint32_t>{1000, 1700, 2500}));
  EXPECT_STREQ(table->GetName(0).CStr(), "first");
  EXPECT_STREQ(table->GetName(1).CStr(), "third");
  EXPECT_STREQ(table->GetName(2).CStr(), "second");
  EXPECT_EQ(table->Last(), 1u);
}

TEST(HiScoreTable, NamesTheFileCannotHoldComeBackReadable) {
  {
    HiScoreTable table("scores.hi", kScrambledText, 9);
    // Braces, the equals sign and # have a meaning in the file's layout; each comes back as one
    // space. In the next name the tab also becomes a space, while the final non-ASCII byte leaves
    // nothing behind, not even a trailing space.
    table.Add("a}b=c{d#e", 500);
    table.Add("tab\there\xe9", 600);
  }
  HiScoreTable table("scores.hi", kScrambledText, 9);
  ASSERT_EQ(table.Count(), 2u);
  EXPECT_STREQ(table.GetName(0).CStr(), "a b c d e");
  EXPECT_EQ(table.GetScore(0), 500u);
  EXPECT_STREQ(table.GetName(1).CStr(), "tab here");
  EXPECT_EQ(table.GetScore(1), 600u);
}

// A file from another program or an editor may hold names longer than the high-score window can show or edit.
TEST(HiScoreTable, LongNamesAreCutToTheNameEditorsLength) {
  const std::string sixteen = "abcdefghijklmnop", longer = sixteen + "qrstuvwxyz0123456789";
  // The records stand in descending order here, yet loading sorts them: the 400 entry becomes
  // index 0 and the 500 entry, with the 36-character name, index 1.
  WriteScrambled("local.hi", "[\nHI_SCORES\n\n{\nparams\nlast = 0\n}\n{\nrecord\nname = " + longer +
                                 "\nscore = 500\n}\n{\nrecord\nname = " + sixteen + "\nscore = 400\n}\n\n]\n");
  HiScoreTable table("local.hi", kScrambledText, 9);
  ASSERT_EQ(kHiScoreNameLength, 16u);
  EXPECT_EQ(std::string(table.GetName(1).CStr()), sixteen);
  EXPECT_EQ(std::string(table.GetName(0).CStr()), sixteen);
  // Add cuts names as loading does; 600 is the highest score, hence index 2.
  table.Add(longer.c_str(), 600);
  EXPECT_EQ(std::string(table.GetName(2).CStr()), sixteen);
}

TEST(HiScoreTable, BadFilesLoadWhatIsValid) {
  std::string longList = Records(1000, 1);
  struct Case {
    const char* what;
    std::string contents;
    bool scramble;
    std::vector<uint32_t> scores;
    uint32_t last;
  } cases[] = {
      {"empty file", "", false, {}, kNoLastEntry},
      {"not scrambled", Records(3, 10), false, {}, kNoLastEntry},
      {"garbage", "\x01\xff{{}}==##[[", false, {}, kNoLastEntry},
      {"truncated inside the second record", Records(3, 10).substr(0, 80), true, {10}, 0},
      {"eleven records keep the nine best", Records(11, 10), true, {12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
      {"1000 records", longList, true, {992, 993, 994, 995, 996, 997, 998, 999, 1000}, 0},
      {"negative and huge scores",
       "{\nrecord\nname = n\nscore = -5\n}\n{\nrecord\nname = h\nscore = 99999999999999\n}\n",
       true,
       {4294967295u},
       0},
      // An index that names no record is none, so no row is lit or renamed for it.
      {"last out of range", Records(5, 1, 5), true, {1, 2, 3, 4, 5}, kNoLastEntry},
      {"last far out of range", Records(5, 1, 12), true, {1, 2, 3, 4, 5}, kNoLastEntry},
      {"last in range", Records(5, 1, 4), true, {1, 2, 3, 4, 5}, 4},
      {"negative last", Records(2, 1, -3), true, {1, 2}, kNoLastEntry},
      {"zero scores dropped", "{\nrecord\nname = z\nscore = 0\n}\n{\nrecord\nname = y\nscore = 7\n}\n", true, {7}, 0},
  };
  for (const Case& c : cases) {
    if (c.scramble)
      WriteScrambled("bad.hi", c.contents);
    else
      WriteTestFile("bad.hi", c.contents);
    {
      HiScoreTable table("bad.hi", kScrambledText, 9);
      EXPECT_EQ(Scores(table), c.scores) << c.what;
      EXPECT_EQ(table.Last(), c.last) << c.what;
    }
    // What was saved on the way out is a valid table again.
    HiScoreTable reread("bad.hi", kScrambledText, 9);
    EXPECT_EQ(Scores(reread), c.scores) << c.what << " (saved)";
    EXPECT_EQ(reread.Last(), c.last) << c.what << " (saved)";
  }
}

TEST(HiScoreTable, AFailedSaveReportsFalseAndSaysSo) {
  WriteTestFile("blocker", "file, not folder");
  ASSERT_EQ(RunInTestFolder("mkdir -p folder/local.hi"), 0);
  for (std::string name : {"blocker\\local.hi", "folder\\local.hi"}) {
    std::string path = TestFolderProgramPath() + name;
    HiScoreTable table(path.c_str(), kScrambledText, 9);
    table.Add("x", 10);
    EXPECT_FALSE(table.Save()) << name;
    EXPECT_NE(ReadTestFile("test.log").find("error: not write high scores = " + path + " \n"), std::string::npos)
        << name;
  }
}

// A table the player may write but not read (mode 0200) would come back empty and be saved over the scores.
TEST(HiScoreTable, ATableThatCannotBeReadIsNotWrittenBack) {
  const std::string table = Records(2, 100, 1);
  WriteScrambled("local.hi", table);
  ASSERT_EQ(RunInTestFolder("chown 65534:65534 local.hi && chmod 0200 local.hi && chmod 0777 . && touch test.log && "
                            "chmod 0666 test.log"),
            0);
  // Root reads every file, so the table is used by an ordinary user in a child process.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) exit(3);
        HiScoreTable unread("local.hi", kScrambledText, 9);
        unread.Add("new", 50);
        exit(unread.Count() == 1 && !unread.Save() ? 0 : 1);  // and once more as it is destroyed
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadTestFile("local.hi"), std::string(ScrambleText(MiniString(table.c_str()), ScrambleKey()).CStr()));
  EXPECT_NE(ReadTestFile("test.log").find("error: high scores not read, so not written = local.hi \n"),
            std::string::npos);
}

// The table lives beside the program, as options.ini does. One left in the folder the game was started from
// by an earlier build is read from there until the program's folder has its own.
TEST(HiScoreTable, TheTableLivesBesideTheProgramAndOneInTheStartFolderIsRead) {
  ASSERT_EQ(RunInTestFolder("rm -rf local.hi"), 0);
  EXPECT_EQ(std::string(GetHiScoreFileName()), TestFolderProgramPath() + "local.hi");
  WriteScrambled("started/local.hi", Records(2, 100, 1));
  ASSERT_EQ(chdir((TestFolder() + "started").c_str()), 0);
  std::string toRead = HiScoreFileToRead().CStr();
  {
    HiScoreTable table(GetHiScoreFileName(), toRead.c_str(), kScrambledText, 9);
    EXPECT_EQ(Scores(table), (std::vector<uint32_t>{100, 101}));
    table.Add("new", 300);
  }
  std::string later = HiScoreFileToRead().CStr();
  ASSERT_EQ(chdir(TestFolder().c_str()), 0);
  EXPECT_EQ(toRead, TestFolderProgramPath() + "started\\local.hi");
  EXPECT_EQ(later, TestFolderProgramPath() + "local.hi") << "the program's own table now";
  EXPECT_EQ(Scores(HiScoreTable("local.hi", kScrambledText, 9)), (std::vector<uint32_t>{100, 101, 300}));
  EXPECT_EQ(Scores(HiScoreTable("started\\local.hi", kScrambledText, 9)), (std::vector<uint32_t>{100, 101}))
      << "the old file is left as it was";
}

TEST(HiScoreTable, ALinkedFileIsWrittenThroughTheLink) {
  // The link's target does not exist yet, so the first save has to create it through the link.
  ASSERT_EQ(RunInTestFolder("mkdir kept && ln -s kept/local.hi local.hi"), 0);
  {
    HiScoreTable table("local.hi", kScrambledText, 9);
    table.Add("ann", 300);
    EXPECT_TRUE(table.Save());
  }
  // Checked after the destructor's save as well. Replacing local.hi with a new file would fail the
  // -L test, even if the scores in it were right.
  EXPECT_EQ(RunInTestFolder("test -L local.hi && test -f kept/local.hi"), 0);
  HiScoreTable reread("kept\\local.hi", kScrambledText, 9);
  EXPECT_EQ(Scores(reread), std::vector<uint32_t>({300}));
}

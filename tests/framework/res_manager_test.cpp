// Text files served from the data folder's zip archives, and the plain files used whenever an archive cannot serve.
#include "base/framework/res_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "base/common/folders.h"
#include "base/common/text_files.h"
#include "support/test_folder.h"

namespace {

std::string Std(const MiniString& text) { return std::string(text.CStr(), text.Length()); }
std::string Level(const char* name) { return std::string(GetLevelsPath().CStr()) + name; }
std::string Read(const std::string& path, uint32_t flags = 0) { return Std(ReadTextFile(path.c_str(), flags)); }

// data/levels.zip made by the zip tool from a staging copy, so the plain files beside it can differ.
void MakeLevelsArchive() {
  WriteTestFile("stage/levels/01.lev", "{hero\r\nx=1\r\n}\r\n");
  WriteTestFile("stage/levels/sub/02.lev", "in a sub-folder");
  WriteTestFile("stage/levels/empty.lev", "");
  WriteTestFile("stage/levels/packed.lev", std::string(3000, 'p'));
  ASSERT_EQ(RunInTestFolder("mkdir -p data && cd stage && zip -q -0 ../data/levels.zip levels/01.lev "
                            "levels/sub/02.lev levels/empty.lev && zip -q -9 ../data/levels.zip levels/packed.lev"),
            0);
  WriteTestFile("data/levels/01.lev", "plain one");
  WriteTestFile("data/levels/03.lev", "plain three");
  WriteTestFile("data/levels/empty.lev", "plain empty");
  WriteTestFile("data/levels/packed.lev", "plain packed");
}

TEST(ResManager, TextInAnArchiveWinsOverThePlainFile) {
  MakeLevelsArchive();
  // Carriage returns are removed and the text is never unscrambled, whatever the flags say.
  EXPECT_EQ(Read(Level("01.lev"), kScrambledText), "{hero\nx=1\n}\n");
  EXPECT_EQ(Read(Level("sub\\02.lev")), "in a sub-folder");
  EXPECT_EQ(Read(Level("03.lev")), "plain three");       // not in the archive
  EXPECT_EQ(Read(Level("empty.lev")), "plain empty");    // an empty entry counts as absent
  EXPECT_EQ(Read(Level("packed.lev")), "plain packed");  // so does a compressed one
  EXPECT_EQ(Read(Level("01.LEV")), "plain one");         // archive names are case-sensitive, disk names are not

  std::string log = ReadTestFile("test.log");
  EXPECT_NE(log.find("---INFO ReadTextFile from res, name = " + Level("01.lev") + "\n"), std::string::npos);
  EXPECT_NE(log.find("---INFO ReadTextFile from res, name = " + Level("sub\\02.lev") + "\n"), std::string::npos);
  EXPECT_EQ(log.find("from res, name = " + Level("03.lev")), std::string::npos);
}

TEST(ResManager, WithoutTheArchiveThePlainFileIsRead) {
  MakeLevelsArchive();
  RunInTestFolder("rm data/levels.zip");
  EXPECT_EQ(Read(Level("01.lev")), "plain one");
  EXPECT_EQ(ReadTestFile("test.log").find("from res"), std::string::npos);
}

TEST(ResManager, TheArchiveListIsMadeByTheFirstRead) {
  WriteTestFile("data/levels/01.lev", "plain one");
  EXPECT_EQ(Read(Level("01.lev")), "plain one");
  MakeLevelsArchive();
  EXPECT_EQ(Read(Level("01.lev")), "plain one");  // archives added later in the run are not seen
}

TEST(ResManager, ArchivesAreNamedByThePathsFirstComponent) {
  MakeLevelsArchive();
  RunInTestFolder("mv data/levels.zip data/Levels.zip");
  EXPECT_EQ(Read(Level("01.lev")), "plain one");  // Levels.zip does not serve levels\ paths

  ResManager manager;
  uint32_t size = 7;
  EXPECT_EQ(manager.GetData(Level("01.lev").c_str(), &size), nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(ResManager, LooksUpPathsRelativeToTheDataFolder) {
  WriteTestFile("stage/levels/01.lev", "one");
  WriteTestFile("stage/local.hi", "scores");
  ASSERT_EQ(RunInTestFolder("mkdir -p data && cd stage && zip -q -0 ../data/levels.zip levels/01.lev && "
                            "zip -q -0 ../data/local.hi.zip local.hi"),
            0);
  ResManager manager;
  const std::string data = GetDataPath().CStr();
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {data + "levels\\01.lev", "one"},
      {data + "levels/01.lev", "one"},
      {data + "levels\\02.lev", "<none>"},
      {"levels\\01.lev", "one"},    // no common prefix: the whole path is relative
      {"local.hi", "scores"},       // a bare name is its own archive's name
      {data + "levels", "<none>"},  // the archive's own name is no entry
      {"", "<none>"},
  };
  for (const auto& c : cases) {
    uint32_t size = 0;
    const char* bytes = manager.GetData(c.path.c_str(), &size);
    EXPECT_EQ(bytes ? std::string(bytes, size) : "<none>", c.expected) << c.path;
  }
}

TEST(ResManager, ADamagedArchiveFallsBackToThePlainFile) {
  for (const char* bytes : {"", "PK\x05\x06", "not an archive but long enough to have a directory pointer"}) {
    WriteTestFile("data/levels.zip", bytes);
    WriteTestFile("data/levels/01.lev", "plain one");
    ResManager manager;
    uint32_t size = 0;
    EXPECT_EQ(manager.GetData(Level("01.lev").c_str(), &size), nullptr) << bytes;
  }
  EXPECT_EQ(Read(Level("01.lev")), "plain one");
}

}  // namespace

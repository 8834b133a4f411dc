// FileList: wildcard matches in byte order, letter case ignored, with the pattern's folder part.
#include "base/common/file_list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_folder.h"

namespace {

// Joins the names in list order, each followed by a semicolon, so that one string comparison
// checks the names, their order and their number together.
std::string Names(const FileList& list) {
  std::string out;
  for (uint32_t i = 0; i < list.Count(); ++i) out += std::string(list.Get(i).CStr()) + ";";
  return out;
}

TEST(FileList, MatchesWildcardsInByteOrderIgnoringCase) {
  for (const char* name : {"b.lev", "A.LEV", "a.lev.bak", "c.lev", "_x.lev", "Help_Page2.cfg", "help_page10.cfg",
                           "music.ogg", "music", "mu.ogg"})
    WriteTestFile(std::string("Data/") + name, "x");
  // A folder whose name fits the pattern is listed like a file, which is why folder.lev ends the
  // first case's answer.
  RunInTestFolder("mkdir Data/folder.lev");

  // Byte order puts capitals before the underscore and that before small letters, hence A.LEV,
  // _x.lev, b.lev. The extension must end the name, so a.lev.bak is left out of *.lev, and music.*
  // needs a real dot, so plain music does not match.
  const struct {
    const char* pattern;
    const char* names;
  } cases[] = {
      {"data\\*.lev", "A.LEV;_x.lev;b.lev;c.lev;folder.lev;"},
      {"data\\help_page*.cfg", "Help_Page2.cfg;help_page10.cfg;"},
      {"data\\music.*", "music.ogg;"},
      {"data\\?.lev", "A.LEV;b.lev;c.lev;"},
      {"data\\MU*", "mu.ogg;music;music.ogg;"},
      {"data\\a.lev", "A.LEV;"},
  };
  for (const auto& c : cases) {
    FileList list(c.pattern);
    EXPECT_EQ(Names(list), c.names) << c.pattern;
    EXPECT_FALSE(list.Failed()) << c.pattern;
    // The folder text is the pattern's own spelling, although the folder on disk is called Data.
    EXPECT_STREQ(list.Directory().CStr(), "data\\") << c.pattern;
  }

  FileList all("data\\*");
  EXPECT_EQ(all.Get(0), MiniString("."));
  EXPECT_EQ(all.Get(1), MiniString(".."));
}

TEST(FileList, NoMatchSetsFailedAndReadsEmpty) {
  WriteTestFile("data/a.lev", "x");
  for (const char* pattern : {"data\\*.zip", "nofolder\\*.lev", "*.nothing"}) {
    FileList list(pattern);
    EXPECT_TRUE(list.Failed()) << pattern;
    EXPECT_EQ(list.Count(), 0u) << pattern;
    // Reading past the end gives an empty string, here at index 0 of an empty list.
    EXPECT_TRUE(list.Get(0).Empty()) << pattern;
  }
  FileList here("*.nothing");
  EXPECT_STREQ(here.Directory().CStr(), "*.nothing");  // a pattern without a folder is its own directory text

  FileList one((TestFolderProgramPath() + "data\\*.lev").c_str());
  EXPECT_EQ(Names(one), "a.lev;");
  EXPECT_EQ(one.Directory().CStr(), TestFolderProgramPath() + "data\\");
  EXPECT_TRUE(one.Get(1).Empty());
}

}  // namespace

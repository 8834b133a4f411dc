// The program's folders: the data folder from options.ini, read once, and the folders inside it.
#include "base/common/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_folder.h"

namespace {

// No options.ini is written here, so the default folder name, data, is what the other paths are
// built on.
TEST(Folders, WithoutOptionsTheDataFolderIsDataBesideTheExecutable) {
  const std::string exe = TestFolderProgramPath();
  EXPECT_EQ(GetExeDir().CStr(), exe);
  EXPECT_EQ(GetDataPath().CStr(), exe + "data\\");
  EXPECT_EQ(GetLevelsPath().CStr(), exe + "data\\levels\\");
  EXPECT_EQ(GetMenuPath().CStr(), exe + "data\\menu\\");
  EXPECT_EQ(GetLabelPath().CStr(), exe + "data\\menu\\label\\");
  EXPECT_EQ(GetSavePath().CStr(), exe + "data\\save\\");
  EXPECT_EQ(GetMusicPath().CStr(), exe + "data\\music\\");
  EXPECT_EQ(GetSaveFilePath("1.sav").CStr(), exe + "data\\save\\1.sav");
}

TEST(Folders, TheLanguageFolderIsReadOnce) {
  // The section is found despite its capital letter, and the spaces around the equals sign are
  // dropped.
  WriteTestFile("options.ini", "[Language]\nfolder = alt\n");
  const std::string exe = TestFolderProgramPath();
  EXPECT_EQ(GetDataPath().CStr(), exe + "alt\\");
  // The first call's answer is kept, so the new file changes nothing, and the save folder asked
  // for afterwards is still built on alt. The test therefore needs to start before any data path
  // has been read.
  WriteTestFile("options.ini", "[language]\nfolder=other\n");
  EXPECT_EQ(GetDataPath().CStr(), exe + "alt\\");
  EXPECT_EQ(GetSavePath().CStr(), exe + "alt\\save\\");
}

// The data folder, and the save folder made in it, stay inside the install: only a plain folder name is taken.
TEST(Folders, TheLanguageFolderIsAPlainNameElseTheDefault) {
  const struct {
    const char* option;
    const char* folder;
  } cases[] = {
      {"alt", "alt"},      {"../../..", "data"}, {"..\\..", "data"}, {"..", "data"},    {".", "data"},
      {"alt/sub", "data"}, {"alt\\", "data"},    {"/tmp", "data"},   {"\\tmp", "data"},
  };
  for (const auto& c : cases) {
    // The option is read once per run, so each case is a run of its own.
    EXPECT_EXIT(
        {
          WriteTestFile("options.ini", std::string("[language]\nfolder=") + c.option + "\n");
          exit(GetDataPath().CStr() == TestFolderProgramPath() + c.folder + "\\" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << c.option;
  }
}

TEST(Folders, PlainNames) {
  for (const char* name : {"data", "lang.txt", "..x", "a.b", "x.."}) EXPECT_TRUE(IsPlainName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "/", "\\x", "x/"}) EXPECT_FALSE(IsPlainName(name)) << name;
  EXPECT_FALSE(IsPlainName(nullptr));
}

TEST(Folders, ModuleDirIsCutAfterTheLastBackslash) { EXPECT_EQ(GetModuleDir().CStr(), TestFolderProgramPath()); }

}  // namespace

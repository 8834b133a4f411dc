// Language texts: the built-in English table, the language file's format, and texts that would be unsafe formats.
#include "base/framework/text_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_folder.h"

namespace {

// Covers the table behind GetText: the built-in English texts, the parser for a language file
// named in options.ini, and the check that replaces file texts whose conversions do not fit. The
// parser tests call ParseTextFile directly and compare the whole table as one string, in the order
// it is stored. The other tests write options.ini and the language file first and only then call
// GetText, so that the files are in place when the table is made. A key without a text gives an
// empty string from GetText, while Find on the table returns null.
std::string Std(const MiniString& text) { return std::string(text.CStr(), text.Length()); }

std::string Entries(const TextTable& table) {
  std::string out;
  for (uint32_t i = 0; i < table.Count(); ++i)
    out += "(" + Std(table.Entry(i).key) + "," + Std(table.Entry(i).text) + ")";
  return out;
}

// Leaves the entries in file order; a test that wants to use Find has to call Sort on the result
// itself.
TextTable Parse(const std::string& file) {
  TextTable table;
  ParseTextFile(file.data(), static_cast<uint32_t>(file.size()), table);
  return table;
}

TEST(TextTable, WithoutALanguageFileTheBuiltInTextsServe) {
  EXPECT_EQ(Std(GetText("level")), "level %d");
  EXPECT_EQ(Std(GetText("Level")), "");
  EXPECT_EQ(Std(GetText("auto_save")), "auto (level %d score %d)");
  EXPECT_EQ(Std(GetText("BonusTextYellowStars")), "yellow star %d(10)\n8 stars blast");
  EXPECT_EQ(Std(GetText("take the cool thing!")), "take the cool thing!");
  EXPECT_EQ(GetTextTable().Count(), 18u);
  // Each key must be strictly greater than the one before, which rules out duplicates as well as a
  // wrong order.
  for (uint32_t i = 1; i < GetTextTable().Count(); ++i)
    EXPECT_LT(MiniString::Compare(GetTextTable().Entry(i - 1).key, GetTextTable().Entry(i).key), 0);
}

TEST(TextTable, FileFormat) {
  // An entry is added at each # line and at the end of the file, under the key read so far, which
  // is empty at the start. That is where the leading "(,)" comes from. In the row with a later #,
  // that line is ordinary text, so its first quoted part, y, becomes the text and "v" is ignored.
  const struct {
    const char* why;
    std::string file;
    const char* entries;
  } cases[] = {
      {"the first # line adds an entry with the empty key; later quotes are ignored",
       "#\"a\"\n\"first\"\n#\"b\"\n\"second\" \"third\"\n", "(,)(a,first)(b,second)"},
      {"a text may span lines", "#\"k\"\n\"one\ntwo\"\n", "(,)(k,one\ntwo)"},
      {"the last key needs no # line after it", "#\"k\" comment\nnoise \"v\" noise", "(,)(k,v)"},
      {"a key line without two quotes gives the empty key", "#k\n\"v\"\n#\"x\n\"w\"\n", "(,)(,v)(,w)"},
      {"text before the first # line goes to the empty key", "\"lost\"\n#\"k\"\n\"v\"", "(,lost)(k,v)"},
      {"a text without its closing quote is empty", "#\"k\"\n\"open\n", "(,)(k,)"},
      {"a # later in a line is no key line", "#\"k\"\n x #\"y\" \"v\"\n", "(,)(k,y)"},
      {"an empty file still adds the empty entry", "", "(,)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries(Parse(c.file)), c.entries) << c.why;

  // A line longer than any read buffer stays one line: a "#" deep inside it starts no entry.
  std::string longLine = "\"" + std::string(300, 'x') + "#\"lost\"" + std::string(300, 'y') + "\"\n";
  TextTable table = Parse("#\"k\"\n" + longLine);
  ASSERT_EQ(table.Count(), 2u);
  // The text runs from the first quote to the next one, which stands right after the #, so it is
  // the 300 x's and the # itself.
  EXPECT_EQ(Std(table.Entry(1).text), std::string(300, 'x') + "#");
}

TEST(TextTable, LooksUpByHashAndKeyAndTheFirstOfTwoEqualKeysWins) {
  TextTable table = Parse("#\"b\"\n\"bee\"\n#\"a\"\n\"one\"\n#\"a\"\n\"two\"\n");
  // Find is called only after sorting. Equal keys keep their file order here, so "one" stays ahead
  // of "two" and is the one found.
  table.Sort();
  EXPECT_EQ(Entries(table), "(,)(a,one)(a,two)(b,bee)");
  EXPECT_EQ(Std(*table.Find(MiniString("a"))), "one");
  EXPECT_EQ(Std(*table.Find(MiniString(""))), "");
  EXPECT_EQ(table.Find(MiniString("A")), nullptr);
}

TEST(TextTable, ReadsTheLanguageFileNamedInOptions) {
  WriteTestFile("options.ini", "[language]\ntext=german.txt\n");
  WriteTestFile("data/german.txt",
                "# the German texts\r\n#\"level\"\r\n\"Ebene %d\"\r\n#\"auto\"\r\n\"automatisch\r\ngespeichert\"\r\n");
  EXPECT_EQ(Std(GetText("level")), "Ebene %d");
  EXPECT_EQ(Std(GetText("auto")), "automatisch\ngespeichert");  // read in text mode: no CR stays
  EXPECT_EQ(Std(GetText("empty")), "");  // the built-in texts are not used for keys the file lacks
}

// The language file is one of the language folder's own: a name with a path in it is not followed out of the
// install, and the built-in texts serve, as without a name.
TEST(TextTable, TheLanguageFileIsAPlainNameInTheLanguageFolder) {
  WriteTestFile("outside.txt", "#\"level\"\n\"outside %d\"\n");
  WriteTestFile("data/sub/inside.txt", "#\"level\"\n\"inside %d\"\n");
  for (const char* option : {"..\\outside.txt", "../outside.txt", "sub\\inside.txt", "sub/inside.txt", "..", "."}) {
    EXPECT_EXIT(
        {
          WriteTestFile("options.ini", std::string("[language]\ntext=") + option + "\n");
          exit(Std(GetText("level")) == "level %d" && GetTextTable().Count() == 18 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << option;
  }
  std::string absolute = TestFolder() + "outside.txt";
  EXPECT_EXIT(
      {
        WriteTestFile("options.ini", "[language]\ntext=" + absolute + "\n");
        exit(Std(GetText("level")) == "level %d" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  WriteTestFile("options.ini", "[language]\ntext=../outside.txt\n");
  EXPECT_EQ(Std(GetText("level")), "level %d");
  EXPECT_NE(
      ReadTestFile("test.log").find("error: language text is not a file name of the data folder = ../outside.txt"),
      std::string::npos);
}

// Naming a file that is missing is not the same as naming none: the table stays at zero entries,
// and the built-in texts do not step in.
TEST(TextTable, ANamedFileThatCannotBeReadLeavesEveryTextEmpty) {
  WriteTestFile("options.ini", "[language]\ntext=missing.txt\n");
  EXPECT_EQ(Std(GetText("level")), "");
  EXPECT_EQ(GetTextTable().Count(), 0u);
}

TEST(TextTable, FileTextsThatAreNotTheBuiltInFormatAreReplaced) {
  WriteTestFile("options.ini", "[language]\ntext=bad.txt\n");
  WriteTestFile(
      "data/bad.txt",
      "#\"level\"\n\"level %s\"\n#\"game_save\"\n\"Stufe %d Punkte %d\"\n#\"auto_save\"\n\"auto %d\"\n"
      "#\"red diamond\"\n\"rot %d%%(3)\"\n#\"blue diamond\"\n\"blau %5d\"\n#\"auto\"\n\"100% auto\"\n"
      "#\"empty\"\n\"leer %n\"\n#\"own key\"\n\"%s is mine\"\n#\"take the cool thing!\"\n\"nimm 100% davon\"\n");
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"level", "level %d"},                      // %s in place of %d
      {"game_save", "Stufe %d Punkte %d"},        // the same conversions: kept
      {"auto_save", "auto (level %d score %d)"},  // one conversion too few
      {"red diamond", "rot %d%%(3)"},             // %% is no conversion
      {"blue diamond", "blue diamond %d(3)"},     // a width makes another conversion
      // Texts the program draws as they stand are never formats, whatever they hold.
      {"auto", "100% auto"},
      {"empty", "leer %n"},
      {"take the cool thing!", "nimm 100% davon"},
      {"own key", "%s is mine"},  // keys the program does not format are left alone
  };
  for (const auto& c : cases) EXPECT_EQ(Std(GetText(c.key)), c.text) << c.key;
  EXPECT_NE(ReadTestFile("test.log").find("error: language text \"level\" does not fit \"level %s\""),
            std::string::npos);
}

}  // namespace

// A # counts only at the start of its line, so if the three bytes of the mark were left in front
// of it, the first key would be lost and "level" would have no text.
TEST(TextTable, AByteOrderMarkBeforeTheFirstKeyIsSkipped) {
  WriteTestFile("options.ini", "[language]\ntext=marked.txt\n");
  ASSERT_EQ(RunInTestFolder("mkdir -p data && /usr/bin/python3 -c \"open('data/marked.txt', 'w', encoding='utf-8-sig')"
                            ".write('#\\\"level\\\"\\n\\\"Ebene %d\\\"\\n#\\\"auto\\\"\\n\\\"auto\\\"\\n')\""),
            0);
  // Makes sure the mark really is in the file; without it the checks below would pass and prove
  // nothing.
  ASSERT_EQ(ReadTestFile("data/marked.txt").substr(0, 4), "\xEF\xBB\xBF#");
  EXPECT_EQ(Std(GetText("level")), "Ebene %d");
  EXPECT_EQ(Std(GetText("auto")), "auto");
  EXPECT_EQ(GetTextTable().Count(), 3u);  // the empty key, level, auto
}

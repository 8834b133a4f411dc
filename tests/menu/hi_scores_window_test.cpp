// The high-score window: the name entry with its keys, characters and the mouse, against the table and its file.
#include "base/menu/windows/hi_scores_window.h"
#include "base/common/scramble.h"
#include "base/framework/hi_score_table.h"
#include "base/platform/key_state.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// main_window, 440 x 340, centres at (100, 70); the back button is then at (262, 363).
constexpr int kBackX = 262 + 10, kBackY = 363 + 10;

class HiScoresWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteMenuPicture("main_window", 440, 340, kGrey);
    WriteMenuPicture("button/back", 100, 30, kBlue);
    WriteMenuPicture("button/back_a", 100, 30, kYellow);
    ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  }

  // A game's end as the application opens the window: an entry with an empty name, then the name entry.
  void EnterAfterScore(uint32_t score) {
    ASSERT_TRUE(GetHiScoreTable()->Add("", score));
    ASSERT_TRUE(window.ShowScores(false, true));
  }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) WindowChar(uint8_t(*c));
  }
  // The entry starts with the saved text and the cursor in front of it: Delete clears it first.
  void Retype(const char* text) {
    for (uint32_t i = 0; i < kHiScoreNameLength; ++i) Press(VK_DELETE);
    Type(text);
  }
  // The table as the file holds it, read into a table of its own.
  static std::vector<std::pair<std::string, uint32_t>> FileRecords() {
    HiScoreTable reread(GetHiScoreFileName(), 1, 9);
    std::vector<std::pair<std::string, uint32_t>> records;
    for (uint32_t i = 0; i < reread.Count(); ++i) records.emplace_back(reread.GetName(i).CStr(), reread.GetScore(i));
    return records;
  }

  HiScoresWindow window{"main_window", -1, -1};
};

using Records = std::vector<std::pair<std::string, uint32_t>>;

}  // namespace

TEST_F(HiScoresWindowTest, EnterStoresTheTypedNameAtOnceAndASecondEnterLeaves) {
  GetHiScoreTable()->Add("ZED", 100);
  EnterAfterScore(500);
  Retype("ANN");
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, &window) << "the table stays shown with the new name";
  EXPECT_FALSE(window.entering);
  EXPECT_EQ(FileRecords(), (Records{{"ZED", 100}, {"ANN", 500}})) << "written at the first Enter";
  EXPECT_TRUE(sink.Choices().empty());
  Press(VK_RETURN);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_EQ(sink.Choices(), std::vector<std::string>{"leave_to_main_menu"});

  // The next entry starts from the name confirmed last, and what is typed goes in at the cursor, in front.
  sink.commands.clear();
  EnterAfterScore(300);
  EXPECT_EQ(std::string(window.editor.text.CStr()), "ANN");
  Type("X");
  Press(VK_RETURN);
  EXPECT_EQ(FileRecords(), (Records{{"ZED", 100}, {"XANN", 300}, {"ANN", 500}}));
}

TEST_F(HiScoresWindowTest, EndingKeysWhileTyping) {
  struct Case {
    const char* what;
    int key;
    const char* stored;
    bool stillEntering;
  };
  for (const Case& c :
       {Case{"Esc keeps the saved text", VK_ESCAPE, "NONAME", false}, Case{"F10 the same", VK_F10, "NONAME", false},
        Case{"Space commits what is typed and goes on", VK_SPACE, "BO", true}}) {
    SCOPED_TRACE(c.what);
    WindowClearCurrent();
    EnterAfterScore(700);
    Retype("BO");
    Press(c.key);
    EXPECT_EQ(window.entering, c.stillEntering);
    EXPECT_EQ(CurrentWindow, &window) << "no key closes the window while a name is typed";
    HiScoreTable* table = GetHiScoreTable();
    EXPECT_EQ(std::string(table->GetName(table->Last()).CStr()), c.stored);
    EXPECT_EQ(table->GetScore(table->Last()), 700u);
    if (c.stillEntering) Press(VK_ESCAPE);
    table->RemoveAt(table->Last());
  }
}

TEST_F(HiScoresWindowTest, BackButtonWhileTypingStoresTheTextAndLeaves) {
  EnterAfterScore(900);
  Retype("MO");
  ClickAt(kBackX, kBackY);
  EXPECT_EQ(CurrentWindow, nullptr);
  EXPECT_FALSE(window.entering);
  EXPECT_EQ(sink.Choices(), std::vector<std::string>{"leave_to_main_menu"});
  EXPECT_EQ(FileRecords(), (Records{{"MO", 900}}));
}

// Characters the table's file format cannot hold become blanks, so the file reads back with every record.
TEST_F(HiScoresWindowTest, TypedBracesAndEqualsDoNotBreakTheFile) {
  GetHiScoreTable()->Add("AMY", 50);
  EnterAfterScore(400);
  Retype("A=B}{#C");
  Press(VK_RETURN);
  EXPECT_EQ(FileRecords(), (Records{{"AMY", 50}, {"A B   C", 400}}));
}

TEST_F(HiScoresWindowTest, WithoutNameEntryTheDialogKeysClose) {
  GetHiScoreTable()->Add("AMY", 50);
  for (int key : {int(VK_RETURN), int(VK_SPACE), int(VK_ESCAPE), int(VK_F10)}) {
    sink.commands.clear();
    ASSERT_TRUE(window.ShowScores(false, false));
    Type("Q");  // reaches the editor unseen
    Press(key);
    EXPECT_EQ(CurrentWindow, nullptr) << key;
    EXPECT_EQ(sink.Choices(), std::vector<std::string>{"leave_to_main_menu"}) << key;
  }
  EXPECT_EQ(std::string(GetHiScoreTable()->GetName(0).CStr()), "AMY");
}

// A file whose "last" names no record: entering and leaving the table renames none of the player's records.
TEST_F(HiScoresWindowTest, ALastThatNamesNoRecordRenamesNothing) {
  WriteTestFile("local.hi", ScrambleText(MiniString("[\nHI_SCORES\n\n{\nparams\nlast = 7\n}\n{\nrecord\nname = ANN\n"
                                                    "score = 100\n}\n{\nrecord\nname = BOB\nscore = 200\n}\n\n]\n"),
                                         ScrambleKey())
                                .CStr());
  ASSERT_EQ(GetHiScoreTable()->Last(), kNoLastEntry);
  ASSERT_TRUE(window.ShowScores(false, true));
  Press(VK_RETURN);
  EXPECT_EQ(FileRecords(), (Records{{"ANN", 100}, {"BOB", 200}}));
  EXPECT_EQ(GetHiScoreTable()->Count(), 2u) << "no record of score 0 is made for it";
}

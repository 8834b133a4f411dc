// The application object without its window: the frame's sub-steps and the command table against a game that
// records what it is asked to do.
#include "app/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_application.h"
#include "base/directdrawgraph/graph.h"
#include "base/framework/hi_score_table.h"
#include "base/platform/key_state.h"
#include "base/platform/window.h"
#include "base/qv/game/game.h"
#include "support/test_folder.h"

namespace {

// Stands in for the game. Overrides that pass through Note append their name, and sometimes an
// argument, to calls, so a test can compare the exact sequence. The getters, Draw, DrawInfoPanel,
// SaveGame, ReadSaveName, SetUtil and DrawToSurface leave no trace, so an empty calls does not
// prove that none of them ran.
class RecordingGame : public Game {
 public:
  std::vector<std::string> calls;
  int heroType = -1;
  int score = 0;
  // LoadGame's result. The call is noted before this is returned, so a failed load appears in
  // calls as well.
  bool loads = true;
  bool over = false;
  bool complete = false;

  // A null graph is noted under another name, so an expected "SetGraph" also proves that a graph
  // was passed.
  bool SetGraph(Graph* graph) override { return Note(graph ? "SetGraph" : "SetGraph(null)"); }
  Graph* GetGraph() override { return nullptr; }
  void SetUtil(Util*) override {}
  Util* GetUtil() override { return nullptr; }
  bool NewGame() override { return Note("NewGame"); }
  bool CompleteLevel() override { return Note("CompleteLevel"); }
  bool RestartLevel() override { return Note("RestartLevel"); }
  bool EndGame() override { return Note("EndGame"); }
  bool IsGameOver() override { return over; }
  bool IsGameComplete() override { return complete; }
  bool Update(float, float) override { return Note("Update"); }
  bool Draw() override { return true; }
  bool DrawInfoPanel(bool) override { return true; }
  bool SaveGame(const char*, const char*) override { return true; }
  bool LoadGame(const char* path) override {
    Note(std::string("LoadGame ") + path);
    return loads;
  }
  bool ReadSaveName(const char*, char*, uint32_t) override { return false; }
  bool AutoSave() override { return Note("AutoSave"); }
  int GetPanelX() override { return 0; }
  int GetPanelY() override { return 0; }
  void OnFrame(int) override { Note("OnFrame"); }
  bool DrawToSurface(Surface*) override { return false; }
  int GetScore() override { return score; }
  void SetHeroType(int type) override {
    heroType = type;
    Note("SetHeroType " + std::to_string(type));
  }

 private:
  // Returns true so that an override can record the call and report success in one expression.
  bool Note(const std::string& call) {
    calls.push_back(call);
    return true;
  }
};

using Calls = std::vector<std::string>;

class AppCommands : public ::testing::Test {
 protected:
  void SetUp() override { SetAppModules(GetGraph(), &game); }
  // An App local to a test body is destroyed before this runs, so its destructor still has both
  // modules. The game member dies only after this, so the modules are not left pointing at it.
  void TearDown() override { SetAppModules(nullptr, nullptr); }
  RecordingGame game;
};

}  // namespace

TEST(AppFrames, StepCountAndStepClocksByFrameTime) {
  struct Case {
    float dt;
    int steps;
  };
  // The limits are rates, not times: 0.08 s is 12.5 frames a second, between 10 and 20, hence 3
  // steps. A negative time counts with the slowest frames and takes 4.
  const Case cases[] = {
      {0.0f, 1},                // two passes within the timer's resolution
      {0.0333f, 1},             // just above 30 frames a second
      {0.05f, 3},               // 20 a second is not above 20
      {0.08f, 3},   {0.1f, 4},  // 10 a second and fewer: always four
      {0.5f, 4},    {-0.01f, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(App::GetStepCount(c.dt), c.steps) << "dt " << c.dt;

  // The clocks run from the frame's current time forward, not from the previous one.
  const float cur = 10.0f, dt = 0.08f;
  EXPECT_FLOAT_EQ(App::GetStepClock(cur, dt, 0, 3), 10.0f);
  // Three steps split 0.08 into 0.02667 each, so the last one starts at 10.05333 and not at the
  // frame's end, 10.08. Floats near 10 lie about 1e-6 apart, so the tolerance leaves room for
  // rounding.
  EXPECT_NEAR(App::GetStepClock(cur, dt, 1, 3), 10.02667f, 1e-5);
  EXPECT_NEAR(App::GetStepClock(cur, dt, 2, 3), 10.05333f, 1e-5);
}

TEST_F(AppCommands, LookupIsExactAndEachRowKeepsItsLastArgument) {
  App app;
  // False means that no row has this name. Case and trailing spaces count, and a miss neither
  // reaches the game nor changes the state.
  EXPECT_FALSE(app.Command("NEW_GAME", "boy"));
  EXPECT_FALSE(app.Command("new_game ", "boy"));
  EXPECT_FALSE(app.Command("no_such_command", nullptr));
  EXPECT_TRUE(game.calls.empty());
  EXPECT_EQ(app.GetState(), APP_INTRO);

  EXPECT_FALSE(app.AddCommand("exit", &App::FlushOptions)) << "the first row of a name stays";
  EXPECT_TRUE(app.AddCommand("flush_now", &App::FlushOptions));

  EXPECT_TRUE(app.Command("load_game", "save\\3.sav"));
  EXPECT_EQ(std::string(app.GetCommandArg("load_game").CStr()), "save\\3.sav");
  // A null argument replaces the stored path with an empty one. An unknown name reads as empty
  // too, so the text alone cannot tell the two apart.
  EXPECT_TRUE(app.Command("load_game", nullptr));
  EXPECT_EQ(std::string(app.GetCommandArg("load_game").CStr()), "");
  EXPECT_EQ(std::string(app.GetCommandArg("nothing").CStr()), "");
}

TEST_F(AppCommands, NewGameSetsTheHeroByItsArgument) {
  struct Case {
    const char* argument;
    Calls calls;
  };
  const Case cases[] = {
      {"boy", {"SetHeroType 0", "SetGraph", "NewGame"}},
      {"maya", {"SetHeroType 1", "SetGraph", "NewGame"}},
      {"girl", {"SetGraph", "NewGame"}},
      {nullptr, {"SetGraph", "NewGame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument ? c.argument : "null");
    // The fixture's one game serves every row, so its record must be emptied, while each row gets
    // a new App that starts outside play.
    game.calls.clear();
    App app;
    EXPECT_TRUE(app.Command("new_game", c.argument));
    EXPECT_EQ(game.calls, c.calls);
    EXPECT_EQ(app.GetState(), APP_GAME);
  }
}

TEST_F(AppCommands, CommandsThatNeedPlayDoNothingOutsideIt) {
  App app;
  // True says only that the row was found; the command may still have had nothing to do in this
  // state.
  EXPECT_TRUE(app.Command("restart_level", nullptr));
  EXPECT_TRUE(app.Command("leave_to_main_menu", nullptr));
  EXPECT_TRUE(app.Command("show_help", nullptr));
  // The message is evaluated only when the check fails, and then calls has an element, so front()
  // is valid.
  EXPECT_TRUE(game.calls.empty()) << game.calls.front();
  EXPECT_EQ(app.GetState(), APP_INTRO) << "help over the menus keeps the state";

  app.Command("new_game", "boy");
  game.calls.clear();
  app.Command("restart_level", nullptr);
  app.Command("show_help", nullptr);
  EXPECT_EQ(app.GetState(), APP_HELP_OVER_GAME);
  EXPECT_EQ(game.calls, Calls({"RestartLevel"}));
}

TEST_F(AppCommands, LeavingPlayForTheMainMenuSavesAndEndsTheGame) {
  App app;
  app.Command("new_game", "maya");
  game.calls.clear();
  EXPECT_TRUE(app.Command("leave_to_main_menu", nullptr));
  // The comparison fixes the order as well: the save comes before the game is ended.
  EXPECT_EQ(game.calls, Calls({"AutoSave", "EndGame"}));
  EXPECT_EQ(app.GetState(), APP_MAIN_MENU);

  // A score the table does not take leaves the same way.
  app.Command("new_game", "maya");
  game.calls.clear();
  game.score = 0;
  EXPECT_TRUE(app.Command("leave_through_hi_scores", nullptr));
  EXPECT_EQ(game.calls, Calls({"AutoSave", "EndGame"}));
  EXPECT_EQ(app.GetState(), APP_MAIN_MENU);

  // One it takes is entered with an empty name while play stays paused under the high-score window.
  app.Command("new_game", "maya");
  game.calls.clear();
  game.score = 5000;
  EXPECT_TRUE(app.Command("leave_through_hi_scores", nullptr));
  // Neither AutoSave nor EndGame has run yet; with a score the table takes, the command stops at
  // the window.
  EXPECT_TRUE(game.calls.empty());
  EXPECT_EQ(app.GetState(), APP_GAME);
  EXPECT_TRUE(IsDialogOpen());
  EXPECT_EQ(GetHiScoreTable()->GetScore(GetHiScoreTable()->Last()), 5000u);
}

TEST_F(AppCommands, LoadGameEntersPlayOnlyWhenTheLoadWorks) {
  App app;
  EXPECT_TRUE(app.Command("load_game", ""));
  EXPECT_TRUE(game.calls.empty()) << "an empty path only stops the music";
  game.loads = false;
  app.Command("load_game", "bad.sav");
  EXPECT_EQ(app.GetState(), APP_INTRO);
  game.loads = true;
  app.Command("load_game", "good.sav");
  // The record is not cleared between the two loads, so it shows that the graph is set before each
  // attempt, even the one that fails.
  EXPECT_EQ(game.calls, Calls({"SetGraph", "LoadGame bad.sav", "SetGraph", "LoadGame good.sav"}));
  EXPECT_EQ(app.GetState(), APP_GAME);
}

TEST_F(AppCommands, DestructionWritesTheVolumesAndScreenModeItRead) {
  WriteTestFile("options.ini", "[audio]\nmusic_volume=200\nsound_volume=17\n[screen]\nfullscreen=1\n");
  {
    // The inner scope destroys the App, and so writes the file, before the file is read below.
    App app;
    app.ApplyAudioOptions();
    EXPECT_TRUE(app.IsFullScreenMode());
  }
  std::string options = ReadTestFile("options.ini");
  EXPECT_NE(options.find("music_volume=200"), std::string::npos) << options;
  EXPECT_NE(options.find("sound_volume=17"), std::string::npos) << options;
  EXPECT_NE(options.find("fullscreen=1"), std::string::npos) << options;
}

// With its window (SDL's dummy driver): the screen-mode switch and the mouse scaling.
TEST_F(AppCommands, AltEnterSwitchesTheModeAndWritesItEachTime) {
  WriteTestFile("options.ini", "[screen]\nfullscreen=0\n");
  App app;
  ASSERT_TRUE(app.Create("Toffeeden"));
  for (const char* expected : {"fullscreen=1", "fullscreen=0", "fullscreen=1"}) {
    app.OnKey(platform::VK_RETURN, true, true, 1, 0);
    // The App is still alive, so this text comes from the switch itself and not from the
    // destructor.
    EXPECT_NE(ReadTestFile("options.ini").find(expected), std::string::npos) << ReadTestFile("options.ini");
    EXPECT_EQ(app.IsFullScreenMode(), std::string(expected) == "fullscreen=1");
  }
  // Enter without Alt is a menu key, not a switch.
  app.OnKey(platform::VK_RETURN, true, false, 1, 0);
  EXPECT_TRUE(app.IsFullScreenMode());
  platform::DestroyWindow(app.GetWindow());
}

TEST_F(AppCommands, MouseScalesFromTheWindowToTheLogicalScreen) {
  App app;
  ASSERT_TRUE(app.Create("Toffeeden"));
  ASSERT_TRUE(platform::SetClientSize(app.GetWindow(), 1280, 960));
  struct Case {
    int x, y, logicalX, logicalY;
  };
  // The client area is twice 640 x 480, so positions are halved and rounded down: 3 gives 1, and
  // 1279 gives 639, the last logical column.
  for (const Case& c : {Case{640, 480, 320, 240}, Case{1279, 959, 639, 479}, Case{0, 0, 0, 0}, Case{3, 3, 1, 1}}) {
    int x = c.x, y = c.y;
    EXPECT_TRUE(app.ScaleMouse(x, y));
    EXPECT_EQ(x, c.logicalX);
    EXPECT_EQ(y, c.logicalY);
  }
  app.SwitchScreenMode();
  // If the window's scale were still applied, these would come out as 319 and 239.
  int x = 639, y = 479;
  app.ScaleMouse(x, y);
  EXPECT_EQ(x, 639) << "full screen positions are already logical";
  EXPECT_EQ(y, 479);
  platform::DestroyWindow(app.GetWindow());
}

TEST_F(AppCommands, PlayStepsPauseUnderAWindowAndAnEndedGameReturnsToTheMenu) {
  App app;
  app.Command("new_game", "boy");
  game.calls.clear();
  app.Frame();
  EXPECT_EQ(game.calls, Calls({"OnFrame", "Update"}));

  // A window over the game pauses it, and the end of the game waits for the window to close.
  app.Command("options", nullptr);
  ASSERT_TRUE(IsDialogOpen());
  game.over = true;
  game.calls.clear();
  app.Frame();
  // Under a window the frame skips OnFrame as well as Update.
  EXPECT_TRUE(game.calls.empty());
  EXPECT_EQ(app.GetState(), APP_GAME);
  app.OnKey(platform::VK_ESCAPE, true, false, 1, 0);
  ASSERT_FALSE(IsDialogOpen());
  app.Frame();
  EXPECT_EQ(app.GetState(), APP_MAIN_MENU);
  // The frame that leaves play takes no step either, and EndGame is not called.
  EXPECT_TRUE(game.calls.empty()) << "the game is not ended here";
}

// Page Up and Page Down only log; each is a line of its own, so the next line is not glued to it.
TEST_F(AppCommands, RenderKeysLogWholeLines) {
  App app;
  app.OnKey(platform::VK_PRIOR, true, false, 1, 0);
  app.OnKey(platform::VK_NEXT, true, false, 1, 0);
  app.OnKey(platform::VK_PRIOR, true, false, 1, 0);
  std::string log = ReadTestFile("test.log");
  EXPECT_NE(log.find("####QV render off\n####QV render on\n####QV render off\n"), std::string::npos) << log;
}

TEST_F(AppCommands, KeysByStateWithNoWindowOpen) {
  App app;
  // Insert completes the level only in debug mode, which this test's command line is not in.
  app.OnKey(platform::VK_INSERT, true, false, 1, 0);
  EXPECT_TRUE(game.calls.empty());

  app.Command("new_game", "boy");
  game.calls.clear();
  app.OnKey(platform::VK_ESCAPE, true, false, 1, 0);
  EXPECT_TRUE(IsDialogOpen()) << "the in-game menu";
  app.OnKey(platform::VK_ESCAPE, true, false, 1, 0);
  EXPECT_FALSE(IsDialogOpen());

  app.OnKey(platform::VK_F1, true, false, 1, 0);
  EXPECT_EQ(app.GetState(), APP_HELP_OVER_GAME);
  app.OnKey(platform::VK_ESCAPE, true, false, 1, 0);
  EXPECT_EQ(app.GetState(), APP_GAME) << "Esc returns from help to the game at once";
  // Nothing was cleared since play began, so opening and closing the menu with Esc added no calls;
  // the one Update belongs to leaving help.
  EXPECT_EQ(game.calls, Calls({"Update"})) << "one short step as play resumes";

  // After the last level any key press goes back to the main menu, and only that happens.
  game.complete = true;
  game.calls.clear();
  app.OnKey('A', true, false, 1, 0);
  EXPECT_EQ(app.GetState(), APP_MAIN_MENU);
  EXPECT_FALSE(IsDialogOpen());
  EXPECT_TRUE(game.calls.empty());

  // F10 saves before it ends the program.
  app.OnKey(platform::VK_F10, true, true, 1, 0);
  // The state is the main menu here, so the save does not depend on being in play.
  EXPECT_EQ(game.calls, Calls({"AutoSave"}));
}

// The whole game as a player meets it, in two runs of the built program in one install: the intro, the menus,
// the options, the girl through the first level, a save into slot 3 and F10; then that save loaded from the
// main menu, played to the game's end, a name entered into the high-score table, the table shown and quit.
// What each run leaves on disk and in test.log is checked, and the first run's shots depend on nothing but
// its script.
#include <iterator>
#include <string>
#include <utility>

#include "program_fixture.h"
#include "tools/replay/replay_file.h"

namespace {

// The first level's play from pass 1501, the pass after the hero key: its input lines, the pass by which the
// level's goal is reached and the monsters killed on the way.
struct LevelPlay {
  std::string lines;
  int goalPass;
  int kills;
};

// The first level's replay, made for a run that chooses the girl at pass 1500 with this seed.
LevelPlay FirstLevelReplay() {
  Replay replay;
  std::string error;
  if (!ReadReplayFile(TOFFEEDEN_REPLAY_DIR "/01.replay", replay, error)) ADD_FAILURE() << error;
  EXPECT_EQ(replay.seed, 1234567);
  EXPECT_EQ(replay.newGamePass, 1500);
  EXPECT_EQ(std::string(HeroKeyName(replay)), "n");
  return {ReplayScriptLines(replay), static_cast<int>(replay.goalPass), replay.kills};
}

const char* const kFirstShots[] = {"logo", "intro",          "menu",    "options", "hero_choice",
                                   "play", "level_complete", "level_2", "save",    "saved"};
const char* const kSecondShots[] = {"load", "loaded", "game_over", "typing", "entered", "table"};

// A script written in pass order; its shots go into one folder.
class Script {
 public:
  explicit Script(std::string shots) : folder(std::move(shots)) {}
  Script& Line(const std::string& line) {
    text += line + "\n";
    return *this;
  }
  Script& At(int pass, const std::string& what) { return Line("at " + std::to_string(pass) + " " + what); }
  Script& Press(int pass, const std::string& key) { return At(pass, "key " + key + " press"); }
  // One character a pass from the given one.
  Script& Type(int pass, const std::string& characters) {
    for (char c : characters) At(pass++, std::string("char ") + c);
    return *this;
  }
  Script& Shot(int pass, const std::string& name) { return At(pass, "shot " + folder + "/" + name + ".bmp"); }
  std::string text;

 private:
  std::string folder;
};

// From the start of the program to the F10 after the save, 16 ms a pass. The intro plays out whole: the main
// menu takes keys from about pass 628. The hero choice is open long before pass 1500, where the girl is chosen.
std::string FirstRun(const std::string& folder, const LevelPlay& play) {
  Script script(folder);
  script.Line("seed 1234567").Shot(60, "logo").Shot(375, "intro").Shot(640, "menu");
  // Options, the fourth entry: the sound slider clicked at three quarters of its track, the music slider two
  // steps down by keys, and Esc for the back button.
  script.Press(650, "down").Press(652, "down").Press(654, "down").Press(656, "enter");
  script.At(662, "mouse 394 182").At(663, "click left");
  script.Press(666, "down").Press(668, "left").Press(670, "left").Shot(674, "options").Press(676, "esc");
  // New game, the first entry: the hero choice.
  script.Press(680, "home").Press(682, "enter").Shot(700, "hero_choice").Press(1500, "n");
  script.text += play.lines;
  const int g = play.goalPass;
  script.Shot(g + 1, "play");
  // The goal's ten seconds run out into the level-complete window, which waits; Enter starts level 2, and a key
  // ends its loading picture.
  script.Shot(g + 640, "level_complete").Press(g + 642, "enter").Press(g + 660, "space").Shot(g + 760, "level_2");
  // The in-game menu's save entry, then the third slot.
  script.Press(g + 762, "esc").Press(g + 764, "down").Press(g + 766, "down").Press(g + 768, "enter");
  script.Press(g + 772, "down").Shot(g + 774, "save").Press(g + 776, "enter").Shot(g + 780, "saved");
  return script.Press(g + 790, "f10").text;
}

// The game-over window is up by this pass of the second run whatever the monsters do: the saved level's water
// waits at most 140 s and then rises 200 pixels to the hero at 11 pixels a second, within 170 s of the load.
constexpr int kSureGameOverPass = 3600;

// Slot 3 loaded from the main menu's load window, 48 ms a pass (two game steps each, as on a slow machine), so
// that the flood's bound takes a third of the passes. The hero stands where the level starts; the monsters
// take her lives one by one, each death leaving her where she fell, until the game is over. The game-over
// window's main-menu entry leads through the high-score table, where a name is typed over the offered one;
// the table is then shown again from the main menu.
std::string SecondRun(const std::string& folder) {
  Script script(folder);
  // The calendar is fixed too, so that nothing in the run depends on the day.
  script.Line("step 48").Line("seed 7654321");
  script.text += kSkipIntro;
  script.Press(12, "down").Press(14, "enter").Press(18, "down").Shot(20, "load").Press(22, "enter");
  script.Press(30, "space").Shot(80, "loaded");
  const int e = kSureGameOverPass;
  script.Shot(e, "game_over").Press(e + 2, "esc");
  // The offered name rubbed out from its end with Backspace (8).
  script.Press(e + 6, "end");
  for (int i = 0; i < 6; ++i) script.Press(e + 8 + i, "8");
  script.Type(e + 14, "ROSIE").Shot(e + 20, "typing").Press(e + 22, "enter").Shot(e + 26, "entered");
  // Back on the main menu, its high-score entry, the fifth.
  script.Press(e + 28, "enter").Press(e + 32, "home");
  for (int i = 0; i < 4; ++i) script.Press(e + 34 + i, "down");
  script.Press(e + 38, "enter").Shot(e + 42, "table").Press(e + 44, "esc");
  return script.Press(e + 48, "f10").text;
}

// Keeps a run's shots in the build tree for a person to look at.
void KeepShots(const std::string& folder, const std::string& run) {
  const std::string kept = TOFFEEDEN_SHOT_DIR "/whole_game/" + run;
  RunInTestFolder("rm -rf '" + kept + "' && mkdir -p '" + kept + "' && cp " + folder + "/*.bmp '" + kept + "'");
}

size_t Count(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(WholeGame, TwoRunsFromTheMenusThroughTheFirstLevelToGameOverAndTheHighScores) {
  const LevelPlay levelOne = FirstLevelReplay();
  ASSERT_GT(levelOne.goalPass, 1500);
  // The first run twice from fresh installs: the second install goes on to the second run.
  for (const char* folder : {"a", "b"}) {
    Install();
    ASSERT_EQ(RunInTestFolder(std::string("rm -rf ") + folder + " && mkdir " + folder), 0);
    ASSERT_EQ(RunScript(FirstRun(folder, levelOne)), 0) << ReadTestFile("stderr.txt");
  }
  for (size_t i = 0; i < std::size(kFirstShots); ++i) {
    const std::string name = kFirstShots[i], a = ReadTestFile("a/" + name + ".bmp");
    EXPECT_TRUE(Shot("a/" + name + ".bmp").Valid()) << name;
    EXPECT_TRUE(a == ReadTestFile("b/" + name + ".bmp")) << name << " differs between the runs";
    if (i > 0) {
      EXPECT_TRUE(a != ReadTestFile(std::string("a/") + kFirstShots[i - 1] + ".bmp")) << name << ": the same";
    }
  }
  EXPECT_EQ(SelectedRow(Shot("a/menu.bmp")), 0) << "the main menu after the intro";
  KeepShots("a", "first_run");

  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(
      log, {"##QV App::App()\n", "++++++START load time = ", "menu\\win_options", "menu\\label\\info_choose_hero",
            "##QV GameImpl::SetGraph result = 1\n", "##QV GameImpl::LoadLevel ok level = 0\n",
            "menu\\label\\level_complete", "##QV GameImpl::DestroyLevel()\n", "##QV GameImpl::LoadLevel ok level = 1\n",
            "menu\\label\\save", "##QV GameImpl::DestroyLevel()\n", "##QV App::~App()\n", "AverageFps = "}))
      << log;
  // 128 is 50 %: the click at three quarters of the track, the music two steps of 5 % down.
  EXPECT_EQ(IniValue("sound_volume"), "191");
  EXPECT_EQ(IniValue("music_volume"), "102");
  // The save window names the game itself: its level and score, after the header word, in a 128-byte line.
  const std::string saved = Unscrambled("data/save/3.sav");
  const std::string score = SaveValue(saved, "save_parameters", "score");
  ASSERT_FALSE(score.empty()) << saved.substr(0, 200);
  const std::string name = "level 2 score " + score;
  EXPECT_EQ(saved.substr(0, 6 + name.size() + 1), "qwerty" + name + "\n");
  EXPECT_EQ(saved.find_first_not_of(' ', 7 + name.size()), 127u);
  EXPECT_EQ(saved.substr(127, 3), "\n[\n");
  EXPECT_EQ(SaveValue(saved, "save_parameters", "level"), "1");
  EXPECT_EQ(SaveValue(saved, "save_parameters", "hero_type"), "1") << "the girl";
  EXPECT_EQ(SaveValue(saved, "hero_params", "kills"), std::to_string(levelOne.kills)) << "the first level's kills";
  EXPECT_GT(std::stoi(score), 0) << "bonuses were taken";

  ASSERT_EQ(RunInTestFolder("mkdir c"), 0);
  ASSERT_EQ(RunScript(SecondRun("c")), 0) << ReadTestFile("stderr.txt");
  log = ReadTestFile("test.log");
  EXPECT_TRUE(InOrder(log, {"##QV App::App()\n", "++++++START load time = ", "menu\\main_window", "menu\\label\\load",
                            "##QV GameImpl::SetGraph result = 1\n", "##QV GameImpl::LoadLevel load level ok\n",
                            "menu\\label\\info_game_over", "##QV GameImpl::DestroyLevel()\n",
                            "menu\\label\\high_scores", "##QV App::~App()\n", "AverageFps = "}))
      << log;
  EXPECT_EQ(Count(log, "##QV GameImpl::LoadLevel load level ok\n"), 1u) << "no death loads the level again";
  EXPECT_FALSE(Has(log, "LoadLevel ok level")) << "only the save was loaded";
  const std::string table = Unscrambled("local.hi");
  EXPECT_TRUE(Has(table, ("name = ROSIE\nscore = " + score + "\n").c_str())) << table;
  for (size_t i = 0; i < std::size(kSecondShots); ++i) {
    const std::string name = kSecondShots[i];
    Shot shot("c/" + name + ".bmp");
    EXPECT_TRUE(shot.Valid()) << name;
    if (i > 0) { EXPECT_FALSE(shot.SameBelowCursor(Shot(std::string("c/") + kSecondShots[i - 1] + ".bmp"))) << name; }
  }
  KeepShots("c", "second_run");
}

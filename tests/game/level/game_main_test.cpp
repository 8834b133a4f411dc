// The running game through its states: a play-through of every generated level, the step clamp, restarting a
// level, hero types and the commands to the shell.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/framework/util_impl.h"
#include "game/level/game_fixture.h"

namespace {

// The engine's service with the music calls recorded; only the names given are found as music.
class MusicRecordingUtil : public UtilImpl {
 public:
  // `found` lists the names for which PlayMusic succeeds; a request for another name is still
  // recorded but returns false, which is how a test plays out missing music.
  explicit MusicRecordingUtil(std::vector<std::string> found) : found(std::move(found)) {}
  bool PlayMusic(const char* name, int, bool loop) override {
    // Recorded before the lookup, so failed requests show in the list too. A looping request is
    // stored as the bare name, a single one as "name once", so an unexpected change of the loop
    // flag breaks the comparison.
    calls.push_back(std::string(name) + (loop ? "" : " once"));
    for (const std::string& music : found)
      if (music == name) return true;
    return false;
  }
  void StopMusic() override { calls.push_back("stop"); }
  std::vector<std::string> found;
  std::vector<std::string> calls;
};

// Rebuilds the sequence of successful level loads from the log, in the order they happened. The
// prefix must match the game's log line to the character: if that wording changes, the result is
// an empty list rather than an error.
std::vector<int> LoadedLevels() {
  std::vector<int> levels;
  std::istringstream log(ReadTestFile("test.log"));
  const std::string prefix = "##QV GameImpl::LoadLevel ok level = ";
  for (std::string line; std::getline(log, line);)
    if (line.rfind(prefix, 0) == 0) levels.push_back(std::stoi(line.substr(prefix.size())));
  return levels;
}

}  // namespace

TEST_F(GameTest, EveryGeneratedLevelIsPlayedInTurnAndTheVictoryPictureEndsTheGame) {
  UseGeneratedLevels();
  ASSERT_TRUE(game->NewGame());
  const char* worlds[] = {"insect", "piratic", "egypt", "caramel"};
  // Twelve levels make four worlds of three, so level / 3 picks the world: level 7 gives 2,
  // "egypt". Levels 0, 3, 6 and 9 open a world.
  for (int level = 0; level < 12; ++level) {
    ASSERT_EQ(game->level_index, level);
    ASSERT_EQ(game->state, GS_LOADING);
    ASSERT_TRUE(game->platform && game->platform->cols > 0);
    EXPECT_EQ(game->GetWorld(), MiniString(worlds[level / 3])) << level;
    bool firstOfWorld = level % 3 == 0;
    // A new world shows its picture for 15 s; a level of the same world starts its fade at once.
    EXPECT_EQ(game->wait_timer > 0, firstOfWorld) << level;
    if (firstOfWorld) {
      Frame();
      Shot(StringFormat("level%02d_loading.bmp", level + 1).CStr());
    }
    ASSERT_TRUE(PlayFrom()) << level;
    for (int i = 0; i < 10; ++i) Frame();
    // Both states count as being in play, so a level whose flood has already begun after ten
    // frames passes as well.
    ASSERT_TRUE(game->state == GS_PLAY || game->state == GS_FLOOD) << level;
    if (firstOfWorld) Shot(StringFormat("level%02d_play.bmp", level + 1).CStr());
    ASSERT_TRUE(game->CompleteLevel());
    Frame();  // level complete: the shell is told
    Frame();  // the next level loads, or the game is over
  }
  EXPECT_TRUE(game->IsGameComplete());
  // Compares the whole sequence, so a level loaded twice or out of turn fails here even if the
  // play-through itself reached the end.
  EXPECT_EQ(LoadedLevels(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  int completions = 0;
  int bossCompletions = 0;
  for (const std::string& command : Commands().sent) {
    // rfind with position 0 can match only at the start, so this is a prefix test; the bool adds 0
    // or 1.
    completions += command.rfind("start_level_complete(", 0) == 0;
    bossCompletions += command.find("\\boss_victory)") != std::string::npos;
  }
  EXPECT_EQ(completions, 12);
  EXPECT_EQ(bossCompletions, 4) << "each world's last level holds its boss";
  Frame();
  Shot("victory.bmp");
  // The victory picture over grey, at the top left of the screen, in a view moved there.
  Rect view;
  display->GetViewRect(&view);
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.top, 0);
  Surface* screen = display->GetScreen();
  ASSERT_NE(game->victory_image, nullptr);
  // The same coordinates serve for screen and picture only because the picture is drawn from the
  // screen's top left corner, which the view checks above establish.
  EXPECT_EQ(screen->GetPixel(320, 240), game->victory_image->GetPixel(320, 240));
}

TEST_F(GameTest, StepsAreClampedAndTheLevelStartIsRestoredOnRestart) {
  UseGeneratedLevels({"01.lev", "02.lev"});
  game->SetHeroType(1);
  game->SetHeroType(2);  // not a hero: ignored
  EXPECT_EQ(game->GetHeroType(), 1);
  EXPECT_EQ(game->GetHeroName(), MiniString("girl"));
  ASSERT_TRUE(game->NewGame());
  // Starting a new game has already written the auto-save to 1.sav, so the level's start can be
  // read from it before a single frame of play.
  std::string start = SaveText("1.sav");
  EXPECT_EQ(SaveValue(start, "save_parameters", "hero_type"), "1");
  // The first level waits 150 s; the loader's own step takes 0.01 s of it.
  EXPECT_EQ(SaveValue(start, "water", "wait_start"), "149.990005");
  ASSERT_TRUE(PlayFrom());
  float before = game->wait_start;
  // A step of 0.5 s is cut to 0.03 s, and the step of 0 below is raised to 0.001 s. Together the
  // wait falls by 0.031 s, which is why the second check still counts from `before`.
  game->Update(0.5f, clock);
  EXPECT_FLOAT_EQ(game->wait_start, before - 0.03f);
  game->Update(0.0f, clock);
  EXPECT_FLOAT_EQ(game->wait_start, before - 0.031f);

  // What the player won during the level is lost again on restart.
  game->score = 4321;
  game->hero_params->life = 1;
  ASSERT_TRUE(game->RestartLevel());
  Frame();
  EXPECT_EQ(game->state, GS_LOADING);
  EXPECT_EQ(game->wait_timer, -1);  // no new-world picture on a restart
  std::string restarted = SaveText("1.sav");
  EXPECT_EQ(SaveValue(restarted, "save_parameters", "score"), "0");
  EXPECT_EQ(SaveValue(restarted, "hero_params", "life"), "3");
  EXPECT_EQ(SaveValue(restarted, "save_parameters", "hero_type"), "1");
  // The restart loads the level anew and takes the loader's step again, so the wait is back at 150
  // less 0.01 s and does not go on from what was left during play.
  EXPECT_EQ(SaveValue(restarted, "water", "wait_start"), "149.990005");
}

TEST_F(GameTest, AKeyEndsTheNewWorldsPictureAndAnotherTheFade) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  Frame();
  EXPECT_GT(game->wait_timer, 14.9f);
  // The fade still has its full 2 s: it does not run down while the new world's picture is
  // waiting.
  EXPECT_EQ(game->fade_timer, 2);
  // The key stays down over the next two frames. The first ends only the picture, the second only
  // the fade, so one held key never skips both in a single step.
  platform::SetKeyDown(platform::VK_SPACE, true);
  Frame();
  EXPECT_EQ(game->wait_timer, -1);
  EXPECT_EQ(game->fade_timer, 2);  // the fade starts with the next step
  Frame();
  EXPECT_EQ(game->fade_timer, -1);
  EXPECT_EQ(game->state, GS_LOADING);
  platform::SetKeyDown(platform::VK_SPACE, false);
  Frame();
  EXPECT_EQ(game->state, GS_PLAY);
  // The level's time counts from the frame that enters play, so the time spent on the picture and
  // the fade is not part of it.
  EXPECT_FLOAT_EQ(LevelStartTime, GameClock);
}

TEST_F(GameTest, EachNewWorldChoosesItsMusicOrTheDefaultAndTheSameWorldKeepsIt) {
  UseGeneratedLevels({"01.lev", "02.lev", "04.lev"});
  MusicRecordingUtil music({"piratic"});
  game->SetUtil(&music);
  ASSERT_TRUE(game->NewGame());
  // Only "piratic" is found, so the request for "insect" fails and the game falls back to
  // "default".
  EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "insect", "default"}));
  // Each entry is the calls expected from one level change, joined by blanks. From 01 to 02 the
  // world stays the same and nothing is called; from 02 to 04 the old music stops and "piratic" is
  // found, so no default follows.
  for (const char* next : {"", "stop piratic"}) {
    music.calls.clear();
    ASSERT_TRUE(PlayFrom());
    game->CompleteLevel();
    Frame();
    Frame();
    std::string calls;
    for (const std::string& call : music.calls) calls += (calls.empty() ? "" : " ") + call;
    EXPECT_EQ(calls, next);
  }
  EXPECT_EQ(game->music_world, MiniString("piratic"));
  game->EndGame();
  // The recorder is a local object that dies with this test, so the game must get the engine's
  // service back before then or it would keep a dangling pointer.
  game->SetUtil(GetUtil());
}

TEST_F(GameTest, GameOverIsSentOnceAndEndsTheGame) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  game->GameOver();
  Frame();
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->platform, nullptr);
  // A further frame after the end, to show that the command is not sent again.
  Frame();
  int sent = 0;
  for (const std::string& command : Commands().sent) sent += command == "game_over()";
  EXPECT_EQ(sent, 1);
}

TEST_F(GameTest, ABossLevelEndsWhenNoBossLivesAndNamesTheWorldsVictoryPicture) {
  UseGeneratedLevels({"01.lev", "02.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  // The type is set by hand on a level that has no living boss, so the very next frame finds the
  // goal met.
  game->level_type = LEVEL_BOSS;
  game->CheckLevelGoal(320, 0);  // a boss level has no goal to reach
  EXPECT_EQ(game->state, GS_PLAY);
  // Drops the commands sent so far, so that the size check below counts just those of the level's
  // end.
  Commands().sent.clear();
  Frame();  // no boss lives
  EXPECT_EQ(game->state, GS_LEVEL_COMPLETE);
  Frame();
  ASSERT_EQ(Commands().sent.size(), 1u);
  EXPECT_EQ(Commands().sent[0], "start_level_complete(" + std::string(GetDataPath().CStr()) + "insect\\boss_victory)");
  // Unlike an ordinary change of level within a world, the boss victory clears the remembered
  // music world.
  EXPECT_EQ(game->music_world, MiniString(""));
  EXPECT_EQ(game->state, GS_NEXT_LEVEL);
}

TEST_F(GameTest, ReachingTheTopStartsTheGoalAndTheLevelCompletesTenSecondsLater) {
  UseGeneratedLevels({"01.lev", "02.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  // y grows downwards, so 200 lies below the band and 100 inside it. The band is the default
  // distance of 5.1 tiles of 32 pixels: 5.1 * 32 = 163.2.
  game->CheckLevelGoal(320, 200);  // below the goal band of 163.2 pixels
  EXPECT_EQ(game->state, GS_PLAY);
  game->CheckLevelGoal(320, 100);
  EXPECT_EQ(game->state, GS_GOAL);
  EXPECT_EQ(game->bonus_controlling.casket_gen->y, 32);  // raised 200 pixels, kept inside the level
  // The limit of 1000 frames keeps a goal that never ends from hanging the test; the count check
  // then fails instead.
  int frames = 0;
  while (game->state == GS_GOAL && frames < 1000) Frame(0.03f), ++frames;
  // 10 s in steps of 0.03 s are 333.3 frames; the tolerance of 2 allows for rounding that adds up
  // over the steps.
  EXPECT_NEAR(frames, 10 / 0.03, 2);
  Frame();
  Frame();
  EXPECT_EQ(game->level_index, 1);
}

TEST_F(GameTest, ObjectsWakeWithin800PixelsOfTheHero) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  PropertyBlock near = PropertyBlock(MiniString("bee\n"));
  GameObject* hero = nullptr;
  for (uint32_t i = 0; i < ObjectList.Size(); ++i)
    if (ObjectList[i]->go_type == GO_HERO) hero = ObjectList[i];
  ASSERT_NE(hero, nullptr);
  ASSERT_GT(GetHeroCount(), 0);
  // Blocks give positions in tiles while objects hold pixels, hence the division by 32. x is the
  // hero's own, so the distance is purely vertical: 799 pixels above is awake, 801 asleep.
  near.SetFloat("x", hero->x / 32);
  near.SetFloat("y", (hero->y - 799) / 32);
  PropertyBlock far = near;
  far.SetFloat("y", (hero->y - 801) / 32);
  EXPECT_EQ(CreateObject("bee", near)->vital_status, VITAL_ACTIVE);
  EXPECT_EQ(CreateObject("bee", far)->vital_status, VITAL_ASLEEP);
}

namespace {

// The controls held in frame i of the scripted play: walk right, jump, throw, walk left, throw again.
void HoldControlsOfFrame(int i) {
  // Each key is set in every frame, pressed or not, so it is let go in the first frame past its
  // range. Nothing is held in frames 100 to 119 and from 200 on.
  platform::SetKeyDown(platform::VK_RIGHT, i < 90);
  platform::SetKeyDown(platform::VK_UP, i >= 60 && i < 90);
  platform::SetKeyDown(platform::VK_SPACE, (i >= 90 && i < 100) || (i >= 180 && i < 190));
  platform::SetKeyDown(platform::VK_LEFT, i >= 120 && i < 200);
}

}  // namespace

// The scripted play that the determinism test runs twice, each time in a process of its own; on its own it does
// nothing.
TEST_F(GameTest, AStepWithoutTheServiceItNeedsEndsTheProgramWithTheAssertion) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  const std::string display = "GetGameImpl() || GetGameImpl()->graph || GetGameImpl()->graph->GetDisplay()";
  const struct {
    const char* what;
    std::string text;
    std::function<void(GameImpl*)> step;
  } cases[] = {
      {"the hero reads the controls", "GetGameImpl() || GetGameImpl()->util",
       [](GameImpl* game) {
         game->SetUtil(nullptr);
         game->Update(0.02f, 2);
       }},
      {"the goal test measures the level", display,
       [](GameImpl* game) {
         game->graph = nullptr;
         game->CheckLevelGoal(100, 100);
       }},
      {"the flood is drawn over the main tile layer", "GetGameImpl() || GetGameImpl()->graph",
       [](GameImpl* game) {
         game->state = GS_FLOOD;
         game->water_height = 100;
         game->graph = nullptr;
         game->DrawWater();
       }},
      {"the victory picture sets the view", display,
       [](GameImpl* game) {
         game->state = GS_ALL_COMPLETE;
         game->graph = nullptr;
         game->Draw();
       }},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so a message found afterwards cannot come from an earlier
    // one.
    WriteTestFile("test.log", "");
    // The step runs in a child process, so the services it clears are still there for the next
    // case. If the step returns, exit(0) ends the child normally and the expectation of SIGABRT
    // fails.
    EXPECT_EXIT(
        {
          c.step(game);
          exit(0);
        },
        testing::KilledBySignal(SIGABRT), "")
        << c.what;
    // The searched text stops just before the line number, so moving code about in the game does
    // not break the test.
    EXPECT_NE(ReadTestFile("test.log").find("assert msg: '" + c.text + "' file - base\\qv\\game\\game_main  line - "),
              std::string::npos)
        << c.what << "\n"
        << ReadTestFile("test.log");
  }
}

TEST_F(GameTest, ScriptedPlay) {
  // The variable is both the switch and the folder for the results; without it the test is
  // skipped.
  const char* out = getenv("TOFFEEDEN_SCRIPTED_PLAY_OUT");
  if (!out) GTEST_SKIP() << "run by SameSeedAndControlsGiveTheSameSavesAndShots";
  UseGeneratedLevels({"01.lev", "02.lev"});
  ASSERT_TRUE(game->NewGame());
  for (int level = 0; level < 2; ++level) {
    ASSERT_TRUE(PlayFrom());
    for (int i = 0; i < 240; ++i) {
      HoldControlsOfFrame(i);
      Frame();
    }
    platform::ReleaseAllKeys();
    // The levels go to 2.sav and 3.sav, as 1.sav is the auto-save that the next level's start
    // overwrites.
    ASSERT_TRUE(game->SaveGame(SavePath(std::to_string(level + 2) + ".sav").c_str(), "scripted"));
    ASSERT_TRUE(platform::SavePresentedFrameBmp(("play" + std::to_string(level) + ".bmp").c_str()));
    game->CompleteLevel();
    Frame();
    Frame();
  }
  ASSERT_EQ(RunInTestFolder(std::string("mkdir -p '") + out + "' && cp data/save/*.sav play*.bmp '" + out + "'/"), 0);
}

TEST(GameDeterminism, SameSeedAndControlsGiveTheSameSavesAndShots) {
  char exe[4096];
  // readlink writes no terminating zero, so one byte is kept back for the zero set below.
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(length, 0);
  exe[length] = 0;
  for (const char* run : {"first", "second"})
    ASSERT_EQ(RunInTestFolder(std::string("TOFFEEDEN_SCRIPTED_PLAY_OUT='") + TestFolder() + run + "' '" + exe +
                              "' --gtest_filter=GameTest.ScriptedPlay > " + run + ".log 2>&1"),
              0)
        << ReadTestFile(std::string(run) + ".log");
  for (const char* file : {"1.sav", "2.sav", "3.sav", "play0.bmp", "play1.bmp"}) {
    std::string first = ReadTestFile(std::string("first/") + file);
    // Two empty results would compare as equal, so the first must have content for the next check
    // to mean anything.
    EXPECT_FALSE(first.empty()) << file;
    EXPECT_TRUE(first == ReadTestFile(std::string("second/") + file)) << file;
  }
  // The controls moved the hero away from where the level put it.
  MiniString scrambled(ReadTestFile("first/2.sav").c_str());
  std::string save = UnscrambleText(scrambled, ScrambleKey()).CStr();
  // Without this check, two runs that both ignored the controls would be equal and pass.
  EXPECT_NE(SaveValue(save, "hero", "x"), "3.000000");
}

// Level files: the order of the level list, what each block does, and the level texts that are refused.
#include "game/level/game_fixture.h"

#include "base/common/property_file.h"
#include "base/qv/game/level/level_files.h"
#include "base/qv/game/platform.h"

namespace {

// A small level of the insect world: a floor, a hero on it, and whatever blocks are given.
std::string SmallLevel(const std::string& blocks, const std::string& world = "insect") {
  // 14 rows of 20 tiles, the last one solid: 640 x 448 pixels at 32 pixels a tile.
  std::string map;
  for (int row = 0; row < 14; ++row) map += std::string(20, row == 13 ? 'X' : '.') + "\n";
  return "[\n" + world + "\n\n" + blocks + "#\n" + map + "#\n]\n";
}

// `pairs` must end with a line break of its own, or the closing brace would land on the last
// pair's line.
std::string Block(const std::string& name, const std::string& pairs) { return "{\n" + name + "\n" + pairs + "}\n"; }

// Returns the first object of that name, or null if there is none; the object still belongs to the
// list.
GameObject* FindNamed(const char* name) {
  for (uint32_t i = 0; i < ObjectList.Size(); ++i)
    if (ObjectList[i]->name == MiniString(name)) return ObjectList[i];
  return nullptr;
}

}  // namespace

TEST_F(GameTest, LevelsArePlayedInByteOrderOfTheirFileNamesAndOnlyFilesCount) {
  // The files are written in the reverse of the expected order, and each has its own wait, which
  // tells the levels apart later. By bytes, "A" (65) comes before "a" (97) and "b" (98).
  WriteTestFile("data/levels/b.lev", SmallLevel(Block("water", "wait_start=30\n")));
  WriteTestFile("data/levels/a.lev", SmallLevel(Block("water", "wait_start=20\n")));
  WriteTestFile("data/levels/A.lev", SmallLevel(Block("water", "wait_start=10\n")));
  // A folder whose name looks like a level. Were it counted, the game would not be complete after
  // the third level.
  ASSERT_EQ(RunInTestFolder("mkdir data/levels/c.lev"), 0);
  ASSERT_TRUE(game->NewGame());
  for (const char* wait : {"9.990000", "19.990000", "29.990000"}) {
    // The auto-save is written at the level's start, after the loader's step of 0.01 s: a wait of
    // 10 reads 9.99.
    EXPECT_EQ(SaveValue(SaveText("1.sav"), "water", "wait_start"), wait);
    ASSERT_TRUE(PlayFrom());
    game->CompleteLevel();
    Frame();
    Frame();
  }
  EXPECT_TRUE(game->IsGameComplete());
}

TEST_F(GameTest, BlocksAreAppliedInFileOrderAndTheHeroIsMadeLast) {
  struct Case {
    const char* what;
    std::string blocks;
    std::function<void(GameImpl*)> check;
  } cases[] = {
      {"the last hero block wins", Block("hero", "x=3\ny=12\n") + Block("hero", "x=7\ny=12\n"),
       [](GameImpl*) {
         int heroes = 0;
         for (uint32_t i = 0; i < ObjectList.Size(); ++i) heroes += ObjectList[i]->go_type == GO_HERO;
         EXPECT_EQ(heroes, 1);
         // The hero is last in the list although its blocks come first in the text.
         EXPECT_EQ(ObjectList[ObjectList.Size() - 1]->go_type, uint32_t(GO_HERO));
         EXPECT_EQ(FindNamed("hero")->x, 7 * 32 + 0.0f);
       }},
      {"no distance", Block("level_type", "type=horizontal\n"),
       [](GameImpl* g) {
         // The default distance is 5.1 tiles, 163.2 pixels.
         EXPECT_FLOAT_EQ(g->dist, 163.2f);
         EXPECT_EQ(g->level_type, LEVEL_HORIZONTAL);
       }},
      {"a distance of 2 tiles, a boss type without a boss", Block("level_type", "type=boss\ndist=2\n"),
       [](GameImpl* g) {
         EXPECT_FLOAT_EQ(g->dist, 64);
         // The boss type is not kept for a level without a boss: it falls back to a normal one,
         // while its distance of 2 tiles still applies.
         EXPECT_EQ(g->level_type, LEVEL_NORMAL);
       }},
      {"a point goal", Block("level_type", "type=point\nx=10\ny=3\nreset_hero_speed=1\n"),
       [](GameImpl* g) {
         EXPECT_EQ(g->level_type, LEVEL_POINT);
         // Goal positions are given in tiles: 10 * 32 = 320 and 3 * 32 = 96.
         EXPECT_FLOAT_EQ(g->goal_x, 320);
         EXPECT_FLOAT_EQ(g->goal_y, 96);
       }},
      {"water from 96 pixels", Block("water", "height=96\nspeed=20\n"),
       [](GameImpl* g) {
         // Unlike the positions in other blocks, the water's height is already in pixels and is
         // not multiplied by 32.
         EXPECT_FLOAT_EQ(g->water_height, 96);
         EXPECT_FLOAT_EQ(g->water_speed, 20);
         // With no wait_start in the block, the wait is 180 s less the loader's step of 0.01 s.
         EXPECT_FLOAT_EQ(g->wait_start, 179.99f);
       }},
      {"no water block", "",
       [](GameImpl* g) {
         EXPECT_FLOAT_EQ(g->water_height, 0);
         EXPECT_FLOAT_EQ(g->wait_start, 179.99f);
         EXPECT_EQ(g->world_width, 640);
         EXPECT_EQ(g->world_height, 14 * 32);
       }},
      {"land blocks are kept in order",
       Block("land", "char=X\ntype=free\n") + Block("land", "char=X\ntype=impassable\n"),
       [](GameImpl* g) {
         ASSERT_EQ(g->land_blocks.Size(), 2u);
         // Both blocks stay in the list, and for the same character the later one decides.
         EXPECT_EQ(g->platform->LandTypeOf(TileCodeOf('X')), TILE_IMPASSABLE);
       }},
      {"named hero parameters", Block("hero_params", "name=hero\nlife=5\n"),
       [](GameImpl* g) { EXPECT_EQ(g->hero_params->life, 5); }},
      {"objects of unknown names are skipped", Block("no_such_thing", "x=1\ny=1\n") + Block("cpillar", "x=5\ny=12\n"),
       [](GameImpl*) {
         EXPECT_EQ(FindNamed("no_such_thing"), nullptr);
         // The unknown block is passed over on its own: the object after it is still made.
         EXPECT_NE(FindNamed("cpillar"), nullptr);
       }},
      {"a background outside the data folder is not taken", Block("add_back", "name=..\\..\\secret\n"),
       [](GameImpl* g) { EXPECT_EQ(g->add_back_name, MiniString("add_back")); }},
      {"a background of the default folder", Block("add_back", "name=sky\n"),
       [](GameImpl* g) { EXPECT_EQ(g->add_back_name, MiniString("sky")); }},
  };
  game->NewGame();  // no level files: the play screen is loaded, the game then ends
  for (const Case& c : cases) {
    game->EndGame();
    // Each case gets a hero block ahead of its own blocks, so a case that adds hero blocks also
    // tests that the later ones win.
    ASSERT_TRUE(game->LoadLevelText(MiniString(SmallLevel(Block("hero", "x=3\ny=12\n") + c.blocks).c_str()), false))
        << c.what;
    SCOPED_TRACE(c.what);
    c.check(game);
  }
}

TEST_F(GameTest, ALevelThatCannotBePlayedIsRefusedAndNeverReplacesTheAutoSave) {
  UseGeneratedLevels({"01.lev"});
  ASSERT_TRUE(game->NewGame());
  std::string autoSave = ReadTestFile("data/save/1.sav");
  std::string level = GeneratedLevel("01.lev");
  // Everything before the first "#", that is the world and the blocks without the map.
  std::string blocks = level.substr(0, level.find('#'));
  std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""},
      {"blocks without a map", blocks},
      {"a map whose first row starts with a blank", blocks + "# XXXX\nXXXX\n#\n]\n"},
      {"a map without blocks", "[\ninsect\n#\nXXXX\n#\n]\n"},
      {"a world outside the data folder", "[\n../../etc\n\n" + level.substr(level.find('{'))},
      {"a world with a drive", "[\nc:\\windows\n\n" + level.substr(level.find('{'))},
      {"a map too wide", blocks + "#\n" + std::string(4097, 'X') + "\n#\n]\n"},
      {"a map too tall", blocks + "#\n" +
                             [] {
                               std::string rows;
                               // 4097 rows of one cell are few cells in all, so the refusal here
                               // comes from the height and not from the area.
                               for (int i = 0; i < 4097; ++i) rows += "X\n";
                               return rows;
                             }() +
                             "#\n]\n"},
  };
  // Cuts the text at every tenth byte. Cuts before the map must be refused; cuts inside it may
  // leave a smaller level that can be played, so the loop below accepts both outcomes.
  for (size_t cut = 0; cut < level.size(); cut += 10)
    texts.push_back({"cut at " + std::to_string(cut), level.substr(0, cut)});

  for (const auto& [why, text] : texts) {
    game->EndGame();
    Commands().sent.clear();
    WriteTestFile("data/levels/01.lev", text);
    if (game->NewGame()) {
      // Cut inside the map: a smaller level, played with its hero.
      EXPECT_GT(game->platform->cols * game->platform->rows, 0) << why;
      ASSERT_TRUE(PlayFrom()) << why;
      // Starting this smaller level wrote a new auto-save, which becomes the one that later
      // refusals must leave alone.
      autoSave = ReadTestFile("data/save/1.sav");
      continue;
    }
    EXPECT_FALSE(game->AutoSave()) << why;
    // Left the way game over leaves play.
    Frame();
    EXPECT_TRUE(game->IsGameOver()) << why;
    EXPECT_EQ(Commands().sent, std::vector<std::string>{"game_over()"}) << why;
    Frame();
    EXPECT_EQ(ReadTestFile("data/save/1.sav"), autoSave) << why;
  }
  // An index past the list is not read.
  game->EndGame();
  // The list holds one level, so 1 is the first index past its end.
  EXPECT_FALSE(game->LoadLevel(1, false));
  EXPECT_EQ(game->state, GS_GAME_OVER_START);
}

TEST_F(GameTest, NoLevelFilesEndTheNewGameAtOnce) {
  EXPECT_FALSE(game->NewGame());
  Frame();
  EXPECT_TRUE(game->IsGameOver());
  // A game that never had a level leaves no auto-save behind.
  EXPECT_FALSE(TestFileExists("data/save/1.sav"));
}

// Texts far larger than any level or save, and maps of more cells than a screen can sensibly hold, are refused
// (the level as any unplayable one, the save leaving the game in play), the size with a log line.
TEST_F(GameTest, OversizedLevelAndSaveTextsAndMapsOfTooManyCellsAreRefused) {
  UseGeneratedLevels({"01.lev"});
  const std::string level = GeneratedLevel("01.lev");
  const std::string blocks = level.substr(0, level.find('#'));
  auto map = [](int cols, int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) text += std::string(static_cast<size_t>(cols), 'X') + "\n";
    return text;
  };
  // Fills up with line breaks behind the closing bracket, so only the size changes. `bytes` must
  // not be below the level's own size, as the unsigned difference would wrap round.
  auto padded = [&](size_t bytes) { return level + std::string(bytes - level.size(), '\n'); };
  const struct {
    std::string what, text;
    // Both maps exceed 262144 cells: 600 * 600 = 360000 and 4096 * 65 = 266240, though neither
    // side is above 4096.
    bool loads;
  } cases[] = {
      {"one byte more than the longest text", padded(kMaxLevelTextBytes + 1), false},
      {"the longest text", padded(kMaxLevelTextBytes), true},
      {"600 x 600 cells", blocks + "#\n" + map(600, 600) + "#\n]\n", false},
      {"4096 x 65 cells", blocks + "#\n" + map(4096, 65) + "#\n]\n", false},
  };
  for (const auto& c : cases) {
    game->EndGame();
    WriteTestFile("data/levels/01.lev", c.text);
    EXPECT_EQ(game->NewGame(), c.loads) << c.what;
    if (!c.loads) { EXPECT_EQ(game->state, GS_GAME_OVER_START) << c.what; }
  }
  // The exact bound on the area, which no level played comes near.
  EXPECT_TRUE(IsPlayableLevel(PropertyFile(MiniString((blocks + "#\n" + map(512, 512) + "#\n]\n").c_str()))));
  // 512 * 512 = 262144 is just allowed; one more row makes 262656 and is refused.
  EXPECT_FALSE(IsPlayableLevel(PropertyFile(MiniString((blocks + "#\n" + map(512, 513) + "#\n]\n").c_str()))));
  EXPECT_NE(ReadTestFile("test.log").find("level text too large"), std::string::npos);

  // A save grown past the bound: refused before the game in play is touched.
  game->EndGame();
  WriteTestFile("data/levels/01.lev", level);
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  std::string save = SaveText("1.sav");
  ASSERT_FALSE(save.empty());
  WriteSave("3.sav", save + std::string(kMaxLevelTextBytes, '\n'));
  // The pointer is compared after the refused load: the same one shows that the running level was
  // not replaced.
  Platform* inPlay = game->platform;
  EXPECT_FALSE(game->LoadGame(SavePath("3.sav").c_str()));
  EXPECT_EQ(game->platform, inPlay);
  EXPECT_EQ(game->state, GS_PLAY);
  // The same slot with the padding gone loads, so the refusal above was for the size alone.
  WriteSave("3.sav", save);
  EXPECT_TRUE(game->LoadGame(SavePath("3.sav").c_str())) << "the same save at its own size loads";
}

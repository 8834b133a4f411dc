// Saved games: the header and text the game writes, reading a save's name, a save and load round trip, and the
// slots that must be refused without touching the running game.
#include <cmath>

#include "game/level/game_fixture.h"

namespace {

// A save of a generated level as the game would write it at the level's start.
std::string SaveOf(const std::string& levelText, int level) {
  std::string header = "qwertytest\n";
  header.resize(127, ' ');
  header += "\n";
  size_t blocks = levelText.find('{');
  return header + levelText.substr(0, blocks) +
         "{\nsave_parameters\nname=test\nversion=1\nlevel=" + std::to_string(level) + "\nscore=100\nhero_type=1\n}\n" +
         levelText.substr(blocks);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; from = at + 1, at = text.find('\n', from))
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The walking monsters take the loader's step too: in the second text each may stand one step of its speed
// further along x; that x is taken over into the first so that everything else must be equal. Popups and labels
// move on as well.
void AllowMonsterSteps(std::string* first, const std::string& second, float stepSeconds) {
  std::vector<std::string> a = Lines(*first), b = Lines(second);
  if (a.size() != b.size()) return;
  bool monster = false;
  bool effect = false;
  float speed = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "{") monster = effect = false;
    if (a[i] == "go_type=2") monster = true;
    // Popups drift and labels count down their time in every step.
    if (a[i] == "go_type=9" || a[i] == "go_type=10") effect = true;
    if (effect && a[i] != b[i] &&
        (a[i].rfind("x=", 0) == 0 || a[i].rfind("y=", 0) == 0 || a[i].rfind("life_time=", 0) == 0)) {
      a[i] = b[i];
      continue;
    }
    if (a[i] == b[i] || !monster || a[i].rfind("x=", 0) != 0 || b[i].rfind("x=", 0) != 0) continue;
    // The speed line follows x in the block.
    for (size_t j = i; j < a.size() && a[j] != "}"; ++j)
      if (a[j].rfind("speed=", 0) == 0) speed = std::stof(a[j].substr(6));
    float moved = (std::stof(b[i].substr(2)) - std::stof(a[i].substr(2))) * 32;
    if (std::fabs(moved) <= speed * 100 * stepSeconds + 0.001f) a[i] = b[i];
  }
  std::string joined;
  for (size_t i = 0; i < a.size(); ++i) joined += (i ? "\n" : "") + a[i];
  *first = joined;
}

class SavedGames : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseGeneratedLevels();
  }
  // What a failed load must leave as it was.
  struct Snapshot {
    GameState state;
    Platform* platform;
    uint32_t objects;
    int level;
  };
  Snapshot Take() { return {game->state, game->platform, uint32_t(ObjectList.Size()), game->level_index}; }
  void ExpectUntouched(const Snapshot& before, const std::string& why) {
    EXPECT_EQ(game->state, before.state) << why;
    EXPECT_EQ(game->platform, before.platform) << why;
    EXPECT_EQ(ObjectList.Size(), before.objects) << why;
    EXPECT_EQ(game->level_index, before.level) << why;
  }
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(SavedGames, ASaveIsAScrambledLevelTextBehindA128ByteHeaderWithoutTheControllersGenerators) {
  EXPECT_FALSE(game->SaveGame(SavePath("2.sav").c_str(), "x"));  // no level yet
  EXPECT_FALSE(TestFileExists("data/save/2.sav"));
  ASSERT_TRUE(game->NewGame());
  game->level_type = LEVEL_POINT;
  game->goal_x = 320;
  game->goal_y = 96;
  ASSERT_TRUE(game->SaveGame(SavePath("2.sav").c_str(), "x"));
  std::string scrambled = ReadTestFile("data/save/2.sav");
  EXPECT_EQ(scrambled.find('\n'), std::string::npos);
  std::string text = SaveText("2.sav");
  EXPECT_EQ(text.substr(0, 128), "qwertyx\n" + std::string(119, ' ') + "\n");
  const std::string start = "[\ninsect\n\n\n{\nsave_parameters\nname=x\nversion=1\nlevel=0\nscore=0\n";
  EXPECT_EQ(text.substr(128, start.size()), start);
  EXPECT_EQ(SaveValue(text, "level_type", "type"), "point");
  EXPECT_EQ(SaveValue(text, "level_type", "x"), "10.000000");
  EXPECT_EQ(SaveValue(text, "level_type", "y"), "3.000000");
  EXPECT_EQ(SaveValue(text, "level_type", "dist"), "5.100000");
  EXPECT_EQ(SaveValue(text, "hero_params", "name"), "hero");
  EXPECT_EQ(text.find("\nstandart_powerups_gen\n"), std::string::npos);
  EXPECT_EQ(text.find("\nbf_casket\n"), std::string::npos);
  EXPECT_NE(text.find("\ncpillar\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "\n#\n]\n");
  // The auto-save of the level's start is named from the built-in texts.
  EXPECT_EQ(SaveText("1.sav").substr(0, 30), "qwertyauto (level 1 score 0)\n ");

  // A name that would break the text is written with blanks; an empty name gets the default one.
  ASSERT_TRUE(game->SaveGame(SavePath("3.sav").c_str(), "a#b{c}\nd[e"));
  EXPECT_EQ(SaveValue(SaveText("3.sav"), "save_parameters", "name"), "a b c  d e");
  ASSERT_TRUE(game->SaveGame(SavePath("4.sav").c_str(), ""));
  EXPECT_EQ(SaveValue(SaveText("4.sav"), "save_parameters", "name"), "level 1 score 0");
}

TEST_F(SavedGames, TheNameIsReadIntoAnyBufferAndAlwaysTerminated) {
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(game->SaveGame(SavePath("2.sav").c_str(), "named slot"));
  struct Case {
    uint32_t length;
    const char* name;
  } cases[] = {
      {260, "named slot"}, {32, "named slot"}, {11, "named slot"}, {10, "named slo"}, {6, "named"}, {2, "n"}, {1, ""}};
  for (const Case& c : cases) {
    // Exactly the size asked for, so that the address checker sees any byte written past it.
    std::vector<char>* buffer = new std::vector<char>(c.length, 'z');
    EXPECT_TRUE(game->ReadSaveName(SavePath("2.sav").c_str(), buffer->data(), c.length)) << c.length;
    EXPECT_STREQ(buffer->data(), c.name) << c.length;
    delete buffer;
  }
  char buffer[32];
  EXPECT_FALSE(game->ReadSaveName(SavePath("5.sav").c_str(), buffer, sizeof buffer));
  WriteSave("5.sav", "not a save");
  EXPECT_FALSE(game->ReadSaveName(SavePath("5.sav").c_str(), buffer, sizeof buffer));
  EXPECT_FALSE(game->ReadSaveName(SavePath("2.sav").c_str(), nullptr, 32));
}

TEST_F(SavedGames, LoadingASaveAndSavingAgainGivesTheSameTextButForTheLoadersOwnStep) {
  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  for (int i = 0; i < 20; ++i) Frame();
  game->score = 1500;
  // A level's chest items are saved under their items' names, so the first load turns them into plain items;
  // from then on a save reads back as it was written.
  ASSERT_TRUE(game->SaveGame(SavePath("4.sav").c_str(), "round"));
  ASSERT_TRUE(game->LoadGame(SavePath("4.sav").c_str()));
  ASSERT_TRUE(game->SaveGame(SavePath("2.sav").c_str(), "round"));
  std::string autoSave = ReadTestFile("data/save/1.sav");

  ASSERT_TRUE(game->LoadGame(SavePath("2.sav").c_str()));
  EXPECT_EQ(game->state, GS_LOADING);
  EXPECT_EQ(game->score, 1500);
  EXPECT_EQ(game->wait_timer, -1);  // no new-world picture for a loaded game
  EXPECT_EQ(ReadTestFile("data/save/1.sav"), autoSave);
  ASSERT_TRUE(game->SaveGame(SavePath("3.sav").c_str(), "round"));

  // The loader steps the level once by 0.01 s, and that step counts down the water's wait and moves the walking
  // monsters; nothing else moves.
  std::string first = SaveText("2.sav"), second = SaveText("3.sav");
  float wait = std::stof(SaveValue(first, "water", "wait_start"));
  std::string waitLine = "wait_start=" + SaveValue(first, "water", "wait_start");
  std::string waitAfter = "wait_start=" + std::string(StringFormat("%f", wait - 0.01f).CStr());
  ASSERT_NE(first.find(waitLine), std::string::npos);
  first.replace(first.find(waitLine), waitLine.size(), waitAfter);
  AllowMonsterSteps(&first, second, 0.01f);
  EXPECT_EQ(first, second);

  // The game goes on from the save.
  ASSERT_TRUE(PlayFrom());
  ASSERT_TRUE(game->CompleteLevel());
  Frame();
  Frame();
  EXPECT_EQ(game->level_index, 1);
}

TEST_F(SavedGames, ASlotThatIsNotAPlayableSaveIsRefusedAndTheGameGoesOnAsItWas) {
  std::string level = GeneratedLevel("01.lev");
  std::string good = SaveOf(level, 0);
  std::vector<std::pair<std::string, std::string>> slots = {
      {"empty", ""},
      {"foreign", level},
      {"header only", good.substr(0, 128)},
      {"no map", good.substr(0, good.find('#'))},
      {"world outside the data folder", SaveOf("[\n../../etc\n\n" + level.substr(level.find('{')), 0)},
      {"world with a separator", SaveOf("[\ninsect\\..\\..\n\n" + level.substr(level.find('{')), 0)},
      {"map too wide", SaveOf(level.substr(0, level.find('#')) + "#\n" + std::string(5000, 'X') + "\n#\n]\n", 0)},
  };
  for (size_t cut = 0; cut < good.size(); cut += 10)
    slots.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});

  ASSERT_TRUE(game->NewGame());
  ASSERT_TRUE(PlayFrom());
  std::string autoSave = ReadTestFile("data/save/1.sav");
  for (const auto& [why, text] : slots) {
    WriteSave("5.sav", text);
    Snapshot before = Take();
    const std::string refusal =
        "##QV GameImpl::LoadGame NOT LOAD LEVEL, the save's level is refused = " + SavePath("5.sav") + "\n";
    const size_t refusalsBefore = Occurrences(ReadTestFile("test.log"), refusal);
    if (!game->LoadGame(SavePath("5.sav").c_str())) {
      ExpectUntouched(before, why);
      // A slot that shows a name and does not load says why; one without the header is no save at all.
      EXPECT_EQ(Occurrences(ReadTestFile("test.log"), refusal) - refusalsBefore, text.rfind("qwerty", 0) == 0 ? 1u : 0u)
          << why;
    } else {
      // A cut inside the map leaves a smaller level: it is played.
      EXPECT_EQ(game->state, GS_LOADING) << why;
      EXPECT_GT(game->platform->cols * game->platform->rows, 0) << why;
      ASSERT_TRUE(PlayFrom()) << why;
    }
    Frame();
    EXPECT_TRUE(game->state == GS_PLAY || game->state == GS_FLOOD) << why;
    EXPECT_EQ(ReadTestFile("data/save/1.sav"), autoSave) << why;
  }
}

TEST_F(SavedGames, ASaveOfTheLastLevelLoadedFirstEndsTheGameWhenItIsComplete) {
  WriteSave("2.sav", SaveOf(GeneratedLevel("12.lev"), 11));
  ASSERT_TRUE(game->LoadGame(SavePath("2.sav").c_str()));
  EXPECT_EQ(game->level_index, 11);
  EXPECT_EQ(game->GetHeroType(), 1);
  ASSERT_TRUE(PlayFrom());
  ASSERT_TRUE(game->CompleteLevel());
  Frame();
  EXPECT_TRUE(game->IsGameComplete());

  // A saved level index is kept inside the level list.
  for (auto [saved, played] : {std::pair<int, int>{999, 11}, {-5, 0}, {3, 3}}) {
    WriteSave("3.sav", SaveOf(GeneratedLevel("02.lev"), saved));
    ASSERT_TRUE(game->LoadGame(SavePath("3.sav").c_str()));
    EXPECT_EQ(game->level_index, played) << saved;
  }
}

// A restart goes back to the start of the level as it was loaded: for a loaded game, the save's score and hero,
// not a new game's, and the auto-save of the restart holds them too.
TEST_F(SavedGames, RestartingALoadedGameGoesBackToTheSavesScoreAndHero) {
  std::string save = SaveOf(GeneratedLevel("01.lev"), 0);
  save.replace(save.find("score=100\n"), 10, "score=5000\n");
  save.insert(save.find("{\nsave_parameters"), "{\nhero_params\nname=hero\nlife=7\nkills=12\n}\n");
  WriteSave("2.sav", save);
  ASSERT_TRUE(game->LoadGame(SavePath("2.sav").c_str()));
  ASSERT_TRUE(PlayFrom());
  ASSERT_NE(game->hero_params, nullptr);
  ASSERT_EQ(game->hero_params->life, 7);

  for (int restart = 1; restart <= 2; ++restart) {
    // What was won or lost since the load goes again.
    game->score = 6200;
    game->hero_params->life = 1;
    game->hero_params->kills = 30;
    ASSERT_TRUE(game->RestartLevel());
    Frame();
    EXPECT_EQ(game->score, 5000) << restart;
    EXPECT_EQ(game->hero_params->life, 7) << restart;
    EXPECT_EQ(game->hero_params->kills, 12) << restart;
    std::string restarted = SaveText("1.sav");
    EXPECT_EQ(SaveValue(restarted, "save_parameters", "score"), "5000") << restart;
    EXPECT_EQ(SaveValue(restarted, "hero_params", "life"), "7") << restart;
    EXPECT_EQ(SaveValue(restarted, "hero_params", "kills"), "12") << restart;
    ASSERT_TRUE(PlayFrom()) << restart;
  }
}

// UtilImpl: the file finders and their location codes, world and mapping, buffer copies, commands, and the
// controls from the key state and SDL's virtual joystick.
#include "base/framework/util_impl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/framework/command_handler.h"
#include "base/framework/sound_manager.h"
#include "base/platform/clock.h"
#include "base/platform/joystick_device.h"
#include "base/platform/key_state.h"
#include "support/test_folder.h"

namespace {

// The finders hand back paths with backslashes, while the tests write their files with forward
// slashes. Building the expected paths from this prefix keeps them right wherever the test folder
// lies.
std::string Data() { return TestFolderProgramPath() + "data\\"; }

TEST(UtilFinders, ImagesResolveInFivePlacesInOrder) {
  // Several files share a name on purpose, since otherwise the order of the search would not show:
  // shot.bmp lies beside the program and in the world's folder, bee in the world's folder and in
  // default, both under two extensions. spider.txt in default must be passed over, because .txt is
  // no picture extension, so that the search goes on to the mapped folder.
  for (const char* file :
       {"shot.bmp", "pic.tga", "data/default/r0000.bmp", "data/insect/bee.jpg", "data/default/bee.bmp",
        "data/default/tree.tga", "data/default/both.tga", "data/default/both.bmp", "data/monsters/spider.jpeg",
        "data/default/spider.txt", "data/insect/shot.bmp"})
    WriteTestFile(file, "x");
  UtilImpl util;
  util.SetWorld("insect");
  util.SetMapping("spider", "monsters");

  const struct {
    std::string name;
    FileLocation location;
    std::string path;
  } cases[] = {
      {"shot.bmp", LOCATION_EXACT, "shot.bmp"},  // as named, before the world's shot.bmp
      {"pic", LOCATION_WITH_EXTENSION, "pic.tga"},
      {Data() + "default\\r0000", LOCATION_WITH_EXTENSION, Data() + "default\\r0000.bmp"},
      {"bee", LOCATION_WORLD, Data() + "insect\\bee.jpg"},  // every extension in a folder before the next
      {"tree", LOCATION_DEFAULT, Data() + "default\\tree.tga"},
      {"both", LOCATION_DEFAULT, Data() + "default\\both.bmp"},  // .bmp before .tga
      {"spider", LOCATION_MAPPED, Data() + "monsters\\spider.jpeg"},
      {"ghost", LOCATION_NONE, "ghost"},
  };
  for (const auto& c : cases) {
    char buffer[260];
    // The filler makes a buffer that was never written differ from the expected path.
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(util.ResolveImage(c.name.c_str(), buffer, sizeof buffer), c.location) << c.name;
    // A miss also writes the buffer: "ghost" is found nowhere and comes back as the name that was
    // asked for.
    EXPECT_EQ(std::string(buffer), c.path) << c.name;
  }
}

TEST(UtilFinders, DataFilesComeFromTheWorldDefaultAndMappedFolders) {
  for (const char* file : {"data/top.txt", "data/insect/level.txt", "data/default/level.txt", "data/default/shared.txt",
                           "data/bugs/bug.txt", "data/insect/bee.bmp"})
    WriteTestFile(file, "x");
  UtilImpl util;
  char buffer[260];
  // Before any world the world folder is the data folder itself.
  EXPECT_EQ(util.FindDataFile("top.txt", buffer, sizeof buffer), LOCATION_WORLD);
  EXPECT_EQ(std::string(buffer), Data() + "top.txt");
  EXPECT_STREQ(util.GetWorld(), "");

  // From here on the world folder is data\insect. top.txt, found a moment ago in data itself, is
  // now in none of the searched folders, which its row in the table below checks.
  ASSERT_TRUE(util.SetWorld("insect"));
  EXPECT_STREQ(util.GetWorld(), "insect");
  util.SetMapping("bug.txt", "bugs");
  const struct {
    const char* name;
    FileLocation location;
    std::string path;
  } cases[] = {
      {"level.txt", LOCATION_WORLD, Data() + "insect\\level.txt"},
      {"shared.txt", LOCATION_DEFAULT, Data() + "default\\shared.txt"},
      {"bug.txt", LOCATION_MAPPED, Data() + "bugs\\bug.txt"},
      {"top.txt", LOCATION_NONE, "untouched"},
      {"bee", LOCATION_NONE, "untouched"},  // data files get no image extension
  };
  for (const auto& c : cases) {
    // Unlike ResolveImage, FindDataFile leaves the buffer alone on a miss. The marker is put back
    // for each row because a found path overwrites it.
    strcpy(buffer, "untouched");
    EXPECT_EQ(util.FindDataFile(c.name, buffer, sizeof buffer), c.location) << c.name;
    EXPECT_EQ(std::string(buffer), c.path) << c.name;
  }
  strcpy(buffer, "untouched");
  // level exists as .txt alone, so the picture search misses it, while bee is completed to
  // bee.bmp. FindDataFile above gives the opposite answers for level.txt and bee.
  EXPECT_EQ(util.FindDataImage("level", buffer, sizeof buffer), LOCATION_NONE);
  EXPECT_EQ(util.FindDataImage("bee", buffer, sizeof buffer), LOCATION_WORLD);
  EXPECT_EQ(std::string(buffer), Data() + "insect\\bee.bmp");

  EXPECT_TRUE(util.FileExists((Data() + "insect").c_str()));  // folders count
  // The last part of the path may be a pattern: *.txt matches level.txt in the world's folder, and
  // *.png matches nothing there.
  EXPECT_TRUE(util.FileExists((Data() + "insect\\*.txt").c_str()));
  EXPECT_FALSE(util.FileExists((Data() + "insect\\*.png").c_str()));
}

TEST(UtilFinders, CopiesAreCutToTheBufferAndFoundPathsOnlyWhole) {
  WriteTestFile("data/default/tree.tga", "x");
  UtilImpl util;
  char buffer[16];
  memset(buffer, '#', sizeof buffer);
  // The size passed is 8 although the buffer holds 16 bytes, which leaves room to see a write past
  // the limit. Ten letters are cut to seven and the terminator, and the byte at index 8 must keep
  // its filler.
  EXPECT_EQ(util.ResolveImage("abcdefghij", buffer, 8), LOCATION_NONE);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(buffer[8], '#');

  // A folder path that is cut short still counts as success here, unlike a found file's path
  // further down.
  EXPECT_TRUE(util.GetDataPath(buffer, 8));
  EXPECT_EQ(std::string(buffer), Data().substr(0, 7));
  char path[260];
  ASSERT_TRUE(util.GetDefaultPath(path, sizeof path));
  EXPECT_EQ(std::string(path), Data() + "default\\");
  // No world is set, so the world path is the data folder itself.
  ASSERT_TRUE(util.GetWorldPath(path, sizeof path));
  EXPECT_EQ(std::string(path), Data());

  // A found path that does not fit would name another file: it counts as not found.
  strcpy(buffer, "untouched");
  // "default\tree.tga" alone has 16 characters and needs 17 bytes with its terminator, so the
  // whole path cannot fit in 16 bytes, however short the test folder's path is.
  EXPECT_EQ(util.FindDataFile("tree.tga", buffer, sizeof buffer), LOCATION_NONE);
  EXPECT_STREQ(buffer, "untouched");
  // ResolveImage treats the path that does not fit as a miss too, and so writes the name back.
  EXPECT_EQ(util.ResolveImage("tree", buffer, sizeof buffer), LOCATION_NONE);
  EXPECT_STREQ(buffer, "tree");
  // The smallest size that holds the whole path: its characters and one byte for the terminator.
  // One byte less would turn the hit into a miss.
  size_t fits = Data().size() + strlen("default\\tree.tga") + 1;
  EXPECT_EQ(util.ResolveImage("tree", path, static_cast<uint32_t>(fits)), LOCATION_DEFAULT);

  WriteTestFile("longname.bmp", "x");
  EXPECT_EQ(util.ResolveImage("longname.bmp", buffer, 8), LOCATION_NONE);  // as named, but cut short
  EXPECT_STREQ(buffer, "longnam");
  // "longname.bmp" has 12 characters, so 13 bytes are just enough for the name and its terminator.
  EXPECT_EQ(util.ResolveImage("longname.bmp", buffer, 13), LOCATION_EXACT);

  buffer[0] = '#';
  // With size 0 there is no room even for a terminator, so the first byte must stay as it was.
  EXPECT_EQ(util.ResolveImage("abc", buffer, 0), LOCATION_NONE);
  EXPECT_EQ(buffer[0], '#');
}

// Names from levels, objects and settings may climb out of the data folder or name a file anywhere; whatever
// the route (the name, the world, a mapped folder, the name as it stands), such a file counts as missing.
TEST(UtilFinders, NamesThatLeaveTheDataFolderFindNothing) {
  // The files outside the data folder must really exist, or the misses below would prove nothing;
  // hence the check of the command's result. only.bmp lies outside alone, so a route that reached
  // it would show. pic.bmp lies outside and in default, which shows that the search passes over
  // the first and goes on to the second.
  ASSERT_EQ(RunInTestFolder("mkdir -p data/default data/insect outside && /usr/bin/python3 -c \""
                            "from PIL import Image\n"
                            "for name in ['outside/pic.bmp', 'outside/only.bmp', 'secret.bmp', "
                            "'data/default/pic.bmp', 'data/insect/bee.bmp']:\n"
                            "    Image.new('RGB', (2, 2), 'red').save(name)\n"
                            "open('secret.txt', 'w').write('x')\n"
                            "\""),
            0);
  // A whole path with its extension. One row below cuts off the last four characters, ".bmp", so
  // that the step which adds extensions meets the same file.
  const std::string outside = TestFolderProgramPath() + "outside\\pic.bmp";
  const struct {
    const char* world;  // null: no world set
    // GetMapping gives "" for a name without a mapping, so rows that need no mapped folder pass
    // "".
    const char* mapped;
    std::string name;
    FileLocation location;
    std::string path;  // a name that itself leaves the folder is not handed back either
  } cases[] = {
      {nullptr, "", "..\\secret", LOCATION_NONE, ""},
      {nullptr, "", "../secret.bmp", LOCATION_NONE, ""},
      {"insect", "", "..\\..\\secret", LOCATION_NONE, ""},
      {"..\\outside", "", "only", LOCATION_NONE, "only"},  // through the world's folder
      {"..\\outside", "", "pic", LOCATION_DEFAULT, Data() + "default\\pic.bmp"},
      {"insect", "..\\outside", "only", LOCATION_NONE, "only"},  // through the mapped folder
      {"insect", "", outside, LOCATION_NONE, ""},                // a picture named by its whole path
      {"insect", "", outside.substr(0, outside.size() - 4), LOCATION_NONE, ""},
      {"insect", "", Data() + "..\\secret.bmp", LOCATION_NONE, ""},
      // Inside the data folder every route still finds its file.
      {"insect", "", Data() + "default\\pic.bmp", LOCATION_EXACT, Data() + "default\\pic.bmp"},
      {"insect", "", Data() + "insect\\..\\default\\pic", LOCATION_WITH_EXTENSION,
       Data() + "insect\\..\\default\\pic.bmp"},
      {"insect", "", "..\\default\\pic", LOCATION_WORLD, Data() + "insect\\..\\default\\pic.bmp"},
      {"default\\..\\insect", "", "bee", LOCATION_WORLD, Data() + "default\\..\\insect\\bee.bmp"},
      {"insect", "", "pic", LOCATION_DEFAULT, Data() + "default\\pic.bmp"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so that no world or mapping carries over from the row before.
    UtilImpl util;
    if (c.world) util.SetWorld(c.world);
    util.SetMapping(c.name.c_str(), c.mapped);
    char buffer[260];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(util.ResolveImage(c.name.c_str(), buffer, sizeof buffer), c.location) << c.name;
    // Two kinds of miss differ in the buffer: "only" is a plain name and comes back as it is,
    // while "..\secret" leaves the folder by itself and gives an empty string.
    EXPECT_EQ(std::string(buffer), c.path) << c.name << " in " << (c.world ? c.world : "no world");
  }
  const struct {
    const char* world;
    const char* name;
    FileLocation location;
  } files[] = {
      {nullptr, "..\\secret.txt", LOCATION_NONE},
      {"..\\outside", "only.bmp", LOCATION_NONE},
      {"insect", "..\\..\\secret.txt", LOCATION_NONE},
      {"insect", "..\\default\\pic.bmp", LOCATION_WORLD},
  };
  for (const auto& f : files) {
    UtilImpl util;
    if (f.world) util.SetWorld(f.world);
    char buffer[260] = "untouched";
    // What counts is where the path ends, not whether it contains "..": from data\insect,
    // "..\default\pic.bmp" ends in data\default and is found, while "..\..\secret.txt" ends above
    // data and is not.
    EXPECT_EQ(util.FindDataFile(f.name, buffer, sizeof buffer), f.location) << f.name;
  }
}

TEST(UtilMapping, ASecondMappingOfANameReplacesTheFirst) {
  UtilImpl util;
  EXPECT_STREQ(util.GetMapping("spider"), "");
  util.SetMapping("spider", "monsters");
  util.SetMapping("bee", "insect");
  // bee was mapped in between, so the replaced entry is not the latest one, and bee's own mapping
  // must survive the change. Names are compared with case: "Spider" has no mapping.
  util.SetMapping("spider", "bugs");
  EXPECT_STREQ(util.GetMapping("spider"), "bugs");
  EXPECT_STREQ(util.GetMapping("bee"), "insect");
  EXPECT_STREQ(util.GetMapping("Spider"), "");
}

// Writes the calls into one string, in order, with a null argument told apart from an empty one.
// Refusing "unknown" shows that SendCommand returns the handler's own answer.
struct RecordingHandler : CommandHandler {
  bool Command(const char* name, const char* argument) override {
    calls += std::string(name) + "(" + (argument ? argument : "null") + ");";
    return std::string(name) != "unknown";
  }
  std::string calls;
};

TEST(UtilCommands, ReachTheRegisteredHandlerAtOnce) {
  // Static, because the handler is registered by its address and nothing here withdraws it: it has
  // to outlive this test's body.
  static RecordingHandler handler;
  UtilImpl util;
  // Without a handler the command fails and is dropped, not kept for later: after the
  // registration, the record holds a single game_over.
  EXPECT_FALSE(util.SendCommand("game_over", ""));
  SetUtilCommandHandler(&handler);
  EXPECT_TRUE(util.SendCommand("game_over", ""));
  EXPECT_EQ(handler.calls, "game_over();");
  EXPECT_TRUE(util.SendCommand("start_level_complete", "boss_victory"));
  EXPECT_FALSE(util.SendCommand("unknown", nullptr));
  EXPECT_EQ(handler.calls, "game_over();start_level_complete(boss_victory);unknown(null);");
}

TEST(UtilServices, FrontsTheLogScoresAndSounds) {
  {
    // The inner block ends this object's life before the log is read, so that the destructor's
    // line is in it.
    UtilImpl util;
    util.Log("level %d of %s\n", 3, "insect");
    EXPECT_TRUE(util.AddHiScore("ann", 500));
    // With 500 as the one score added, 1 still earns a place, but 0 does not.
    EXPECT_TRUE(util.IsHiScore(1));
    EXPECT_FALSE(util.IsHiScore(0));
    EXPECT_TRUE(util.SaveHiScores());
    EXPECT_EQ(util.GetSoundManager(), GetSoundManager());
  }
  EXPECT_TRUE(TestFileExists("local.hi"));
  const std::string log = "##QV UtilImpl::UtilImpl()\nlevel 3 of insect\n##QV UtilImpl::~UtilImpl()\n";
  EXPECT_EQ(ReadTestFile("test.log"), log);
  // The service is one object, made on first use: what one caller sets, the next one sees.
  GetUtil()->SetWorld("egypt");
  EXPECT_STREQ(GetUtil()->GetWorld(), "egypt");
  // Two GetUtil calls add one constructor line, and no destructor line follows, because the shared
  // object lives on.
  EXPECT_EQ(ReadTestFile("test.log"), log + "##QV UtilImpl::UtilImpl()\n");
}

// Controls: the key state and a virtual joystick attached before the joystick is first used.
class UtilControls : public testing::Test {
 protected:
  void SetUp() override {
    // The clock moves only when a test advances it, so the gap between two joystick polls is exact
    // to the millisecond.
    platform::UseVirtualClock(100000, 0);
    ASSERT_EQ(platform::AttachVirtualJoystick(), 0);
  }
  void TearDown() override { platform::DetachVirtualJoystick(); }

  // Sets both axes and all four buttons at each call, so nothing stays pressed from an earlier
  // one. The default of -1 matches no button and releases them all.
  static void Stick(int16_t x, int16_t y, int button = -1) {
    platform::SetVirtualJoystickAxis(0, x);
    platform::SetVirtualJoystickAxis(1, y);
    for (int b = 0; b < 4; ++b) platform::SetVirtualJoystickButton(b, b == button);
  }
  // The default step of 30 ms is longer than the 25 ms between polls, so a plain Read sees the
  // stick as it is now. Tests of the interval pass a shorter step.
  static uint32_t Read(Util& util, uint32_t afterMs = 30) {
    platform::AdvanceVirtualClock(afterMs);
    return util.ReadControls();
  }
};

TEST_F(UtilControls, KeysAndJoystickGiveInputBits) {
  WriteTestFile("options.ini", "[joy]\nenabled=1\n");
  UtilImpl util;
  using platform::VK_DOWN, platform::VK_LEFT, platform::VK_RIGHT, platform::VK_SPACE, platform::VK_UP;
  // One row gives 17 as a number instead of names, which pins the values of the fire and left bits
  // themselves. The dead zone of 40 % ends near 13107 of 32768: 10000 is still centred, 14000
  // registers.
  const struct {
    int keys[2];  // 0 = none
    int16_t x, y;
    int button;
    uint32_t bits;
  } cases[] = {
      {{0, 0}, 0, 0, -1, 0},
      {{VK_SPACE, 0}, 0, 0, -1, INPUT_FIRE},
      {{VK_SPACE, VK_LEFT}, 0, 0, -1, 17},
      {{VK_UP, VK_RIGHT}, 0, 0, -1, INPUT_UP | INPUT_RIGHT},
      {{VK_DOWN, 0}, 0, 0, -1, INPUT_DOWN},
      {{'A', platform::VK_RETURN}, 0, 0, -1, 0},
      {{0, 0}, -30000, 0, -1, INPUT_LEFT},
      {{0, 0}, 30000, 0, -1, INPUT_RIGHT},
      {{0, 0}, 0, -30000, -1, INPUT_UP},
      {{0, 0}, 0, 30000, -1, INPUT_DOWN},
      {{0, 0}, -30000, 30000, -1, INPUT_LEFT | INPUT_DOWN},
      {{0, 0}, -10000, 10000, -1, 0},  // inside the 40 % dead zone
      {{0, 0}, -14000, 14000, -1, INPUT_LEFT | INPUT_DOWN},
      {{0, 0}, 0, 0, 0, INPUT_FIRE},  // button 1 fires
      {{0, 0}, 0, 0, 1, INPUT_UP},    // button 2 jumps
      {{0, 0}, 0, 0, 2, 0},
      {{0, 0}, 0, 0, 3, 0},
      {{VK_SPACE, 0}, 30000, 0, 0, INPUT_FIRE | INPUT_RIGHT},
  };
  for (const auto& c : cases) {
    for (int key : c.keys)
      if (key) platform::SetKeyDown(key, true);
    Stick(c.x, c.y, c.button);
    EXPECT_EQ(Read(util), c.bits) << "x " << c.x << " y " << c.y << " button " << c.button;
    // Keys stay down until released, and would add their bits to the next row.
    platform::ReleaseAllKeys();
  }
  // The joystick's line appears once for the whole table: it is set up a single time, not at each
  // poll.
  EXPECT_EQ(ReadTestFile("test.log"), "##QV UtilImpl::UtilImpl()\nINFO: joy init ok, id = 0\n");
}

TEST_F(UtilControls, TheJoystickIsPolledAtMostEvery25Ms) {
  WriteTestFile("options.ini", "[joy]\nenabled=1\n");
  UtilImpl util;
  Stick(0, 0, 0);
  EXPECT_EQ(Read(util), INPUT_FIRE);
  // The button is released now, but the reads at 10 and 25 ms after the last poll still report
  // fire. At 26 ms the stick is polled again and the bit goes.
  Stick(0, 0);
  EXPECT_EQ(Read(util, 10), INPUT_FIRE);  // the last poll's bits stay
  EXPECT_EQ(Read(util, 15), INPUT_FIRE);  // 25 ms is not more than 25 ms
  EXPECT_EQ(Read(util, 1), 0u);
}

TEST_F(UtilControls, OptionsSwitchTheJoystickAndSetItsSensitivity) {
  // The sensitivity is the dead zone in percent of the full range: 10 ends near 3277, so -5000
  // registers; 90 ends near 29491, so -28000 does not. 100 is still accepted, and there even
  // -32768 does not get past the zone.
  const struct {
    const char* options;
    int16_t x;
    uint32_t bits;
  } cases[] = {
      {"", -30000, 0},  // disabled by default: never polled
      {"[joy]\nenabled=0\n", -30000, 0},
      {"[joy]\nenabled=1\nsensitivity=10\n", -5000, INPUT_LEFT},
      {"[joy]\nenabled=1\nsensitivity=90\n", -28000, 0},
      {"[joy]\nenabled=1\nsensitivity=0\n", 0, 0},  // no dead zone: a stick at rest is still centred
      {"[joy]\nenabled=1\nsensitivity=0\n", -1, INPUT_LEFT},
      // Out of 0-100 the setting reads as its default 40 %: at 100 % or more the stick never registers.
      {"[joy]\nenabled=1\nsensitivity=500\n", 0, 0},
      {"[joy]\nenabled=1\nsensitivity=500\n", -10000, 0},
      {"[joy]\nenabled=1\nsensitivity=500\n", -14000, INPUT_LEFT},
      {"[joy]\nenabled=1\nsensitivity=101\n", -14000, INPUT_LEFT},
      {"[joy]\nenabled=1\nsensitivity=-5\n", -10000, 0},
      {"[joy]\nenabled=1\nsensitivity=-5\n", -14000, INPUT_LEFT},
      {"[joy]\nenabled=1\nsensitivity=100\n", -32768, 0},
  };
  for (const auto& c : cases) {
    // The options are written before the row's own UtilImpl is made, so no settings from an
    // earlier row are in use.
    WriteTestFile("options.ini", c.options);
    UtilImpl util;
    Stick(c.x, 0);
    EXPECT_EQ(Read(util), c.bits) << c.options;
    platform::SetKeyDown(platform::VK_LEFT, true);
    // The stick has not moved, so its bits must come back together with the key's.
    EXPECT_EQ(Read(util), c.bits | INPUT_LEFT) << c.options;  // the keyboard works either way
    platform::ReleaseAllKeys();
  }
}

// Runs without the UtilControls fixture, so no virtual joystick is attached although the options
// enable one. The log then lacks the "joy init ok" line, and no error stands in its place.
TEST(UtilWithoutJoystick, TheKeyboardWorksAlone) {
  WriteTestFile("options.ini", "[joy]\nenabled=1\n");
  UtilImpl util;
  platform::SetKeyDown(platform::VK_SPACE, true);
  EXPECT_EQ(util.ReadControls(), INPUT_FIRE);
  EXPECT_EQ(ReadTestFile("test.log"), "##QV UtilImpl::UtilImpl()\n");
}

}  // namespace

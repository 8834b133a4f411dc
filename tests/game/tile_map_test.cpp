// The tile map from a level's text: columns, rows and codes of the map, the land table and its "land" blocks,
// the level-sized screen, the main tile layer and row invalidation, and the refused sizes.
#include "base/qv/game/platform.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "directdrawgraph/picture_fixture.h"

namespace {

UtilImpl& TestUtil() {
  static UtilImpl util;
  return util;
}
Util* ReadUtil() { return &TestUtil(); }

// Lowers this process's address-space limit to what it uses now and the given bytes more.
void LeaveLittleAddressSpace(uint64_t bytes) {
  std::ifstream status("/proc/self/status");
  std::string line;
  uint64_t usedKiB = 0;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) usedKiB = std::stoull(line.substr(7));
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = usedKiB * 1024 + bytes;
  setrlimit(RLIMIT_AS, &limit);
}
Graph* ReadGraph() { return GetGraph(); }

// Builds a level's text: the world's name, then the blocks, then the map between two lines of "#".
// The default block makes a normal level without any "land" changes.
std::string Level(const std::string& map, const std::string& blocks = "{\nlevel_type\ntype=normal\n}\n") {
  return "[\ninsect\n\n" + blocks + "#\n" + map + "#\n]\n";
}

class TileMap : public testing::Test {
 protected:
  // The readers are installed before any Platform is made, because its constructor sets the world
  // and resizes the screen.
  void SetUp() override {
    SetGameServiceReaders(ReadUtil, ReadGraph);
    GetGraph()->SetUtil(&TestUtil());  // the tile picture is looked up in the level's world
    display = OpenDisplay(640, 480, true);
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { SetGameServiceReaders(nullptr, nullptr); }
  Display* display = nullptr;
};

TEST_F(TileMap, MapTextsGiveTheirCellsCodesAndLandTypes) {
  const std::vector<int> example = {0, 10, 24, 0, 36, 56};
  const struct {
    const char* what;
    std::string map;
    int cols, rows;
    std::vector<int> codes;
  } cases[] = {
      {"the two-row example", "0AO\n0au\n", 3, 2, example},
      {"trailing blanks change nothing", "0AO   \n0au \n", 3, 2, example},
      {"CR LF line ends change nothing", "0AO\r\n0au\r\n", 3, 2, example},
      // A short last row is a row: the cells it lacks are code 0.
      {"a short last row", "0AO\n0au\nZ{\n", 3, 3, {0, 10, 24, 0, 36, 56, 35, 62, 0}},
      {"a last row of one cell", "0AO\nu\n", 3, 2, {0, 10, 24, 56, 0, 0}},
      {"bytes 128-255 are neither cells nor columns",
       "\xC3\xA9"
       "0AO\xFF\n0\x80"
       "au\n",
       3, 2, example},
      {"a byte of 128 and above ends the first row", "0A\x80O\n0au\n", 2, 3, {0, 10, 24, 0, 36, 56}},
      {"a leading blank leaves no columns", " 0AO\n0au\n", 0, 0, {}},
      {"other printable bytes are code 0, } and | are 61 and 63", "!}|\n9Zz\n", 3, 2, {0, 0, 63, 9, 35, 61}},
      {"no map at all", "", 0, 0, {}},
  };
  for (const auto& c : cases) {
    Platform map{MiniString(Level(c.map).c_str())};
    ASSERT_EQ(map.cols, c.cols) << c.what;
    ASSERT_EQ(map.rows, c.rows) << c.what;
    ASSERT_NE(map.tiles, nullptr) << c.what;
    EXPECT_EQ(GetGraph()->GetMainTiles(), map.tiles) << c.what;
    EXPECT_EQ(map.tiles->GetCols(), c.cols) << c.what;
    for (int k = 0; k < c.cols * c.rows; ++k) {
      EXPECT_EQ(map.cells[k], c.codes[k]) << c.what << " cell " << k;
      EXPECT_EQ(map.tiles->GetCell(k % c.cols, k / c.cols), c.codes[k]) << c.what << " cell " << k;
    }
    if (c.cols > 0) {
      EXPECT_EQ(map.tile_width, 32) << c.what;
      EXPECT_EQ(display->GetScreen()->GetWidth(), static_cast<uint32_t>(c.cols * 32)) << c.what;
      EXPECT_EQ(display->GetScreen()->GetHeight(), static_cast<uint32_t>(c.rows * 32)) << c.what;
    }
  }
  Platform example2{MiniString(Level("0AO\n0au\n").c_str())};
  const TileType types[] = {TILE_FREE, TILE_FREE, TILE_PLATFORM, TILE_FREE, TILE_PLATFORM, TILE_FREE};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(example2.LandTypeAt(k % 3, k / 3), types[k]) << k;
  EXPECT_STREQ(TestUtil().GetWorld(), "insect");
}

TEST_F(TileMap, AnEmptyTextMakesAnEmptyLayerAndTouchesNothing) {
  // A world and a screen size unlike those of the other tests, set first so that any change made
  // by the empty text would show.
  TestUtil().SetWorld("egypt");
  display->ResizeScreen(320, 200);
  Platform map{MiniString("")};
  EXPECT_EQ(map.cols, 0);
  EXPECT_EQ(map.rows, 0);
  EXPECT_EQ(map.cells, nullptr);
  ASSERT_NE(map.tiles, nullptr);
  EXPECT_EQ(map.tiles->GetCols(), 0);
  EXPECT_EQ(map.tile_width, 1);
  EXPECT_STREQ(TestUtil().GetWorld(), "egypt");
  EXPECT_EQ(display->GetScreen()->GetWidth(), 320u);
}

TEST_F(TileMap, LandBlocksChangeTheTableInFileOrder) {
  Platform map{MiniString(Level("0OZ\n").c_str())};
  const struct {
    const char* block;
    bool applied;
    int code;
    TileType type;
  } blocks[] = {
      {"land\nchar='Z'\ntype=free\n", true, 35, TILE_FREE},
      {"land\nchar=O\ntype=impassable\n", true, 24, TILE_IMPASSABLE},
      {"land\nchar=\"O\"\ntype=wall\n", true, 24, TILE_FREE},  // a later block for the same character wins
      {"land\ntype=impassable\n", true, 0, TILE_IMPASSABLE},   // no "char" is byte 0, code 0
      {"land\nchar=u\n", true, 56, TILE_FREE},
      {"land\nchar=u\ntype=platform\n", true, 56, TILE_PLATFORM},
      {"land\n", false, 56, TILE_PLATFORM},  // no pairs: nothing changes
  };
  for (const auto& b : blocks) {
    EXPECT_EQ(map.ReadLand(PropertyBlock(MiniString(b.block))), b.applied) << b.block;
    EXPECT_EQ(map.LandTypeOf(b.code), b.type) << b.block;
  }
  EXPECT_EQ(map.cells[1], 24) << "land blocks change the table, never the cells";
  EXPECT_EQ(map.LandTypeAt(2, 0), TILE_FREE);
  EXPECT_EQ(map.LandTypeAt(0, 0), TILE_IMPASSABLE);
}

TEST_F(TileMap, MapsBeyond4096CellsInEitherDirectionAreRefused) {
  const struct {
    const char* what;
    int cols, rows;
    bool kept;
  } cases[] = {
      {"4096 columns", 4096, 1, true},
      {"4097 columns", 4097, 1, false},
      {"4096 rows", 1, 4096, true},
      {"4097 rows", 1, 4097, false},
  };
  for (const auto& c : cases) {
    std::string map;
    for (int row = 0; row < c.rows; ++row) map += std::string(static_cast<size_t>(c.cols), 'O') + "\n";
    Platform platform{MiniString(Level(map).c_str())};
    EXPECT_EQ(platform.cols, c.kept ? c.cols : 0) << c.what;
    EXPECT_EQ(platform.rows, c.kept ? c.rows : 0) << c.what;
    if (c.kept) { EXPECT_EQ(platform.LandTypeAt(c.cols - 1, c.rows - 1), TILE_PLATFORM) << c.what; }
  }
}

// Each side within bounds is not enough: a map of more cells than its screen can sensibly take is refused
// before anything of its size is allocated.
TEST_F(TileMap, MapsOfTooManyCellsAreRefusedBeforeTheirScreenIsMade) {
  const struct {
    const char* what;
    int cols, rows;
    bool kept;
  } cases[] = {
      {"4096 x 65", 4096, 65, false},
      {"513 x 512", 513, 512, false},
      {"1500 x 1500", 1500, 1500, false},
      {"1024 x 16", 1024, 16, true},
  };
  for (const auto& c : cases) {
    display->ResizeScreen(640, 480);
    std::string map;
    for (int row = 0; row < c.rows; ++row) map += std::string(static_cast<size_t>(c.cols), 'O') + "\n";
    Platform platform{MiniString(Level(map).c_str())};
    EXPECT_EQ(platform.cols, c.kept ? c.cols : 0) << c.what;
    EXPECT_EQ(platform.rows, c.kept ? c.rows : 0) << c.what;
    EXPECT_EQ(display->GetScreen()->GetWidth(), c.kept ? static_cast<uint32_t>(c.cols * 32) : 640u) << c.what;
  }
}

// A screen of the map's size that the system will not give (here: a child process with little address space
// left) refuses the map as one of no cells, and the screen keeps its size and pixels.
TEST_F(TileMap, AMapWhoseScreenCannotBeAllocatedIsRefused) {
  display->ResizeScreen(640, 480);
  std::string map;
  for (int row = 0; row < 200; ++row) map += std::string(400, 'O') + "\n";  // a 12800 x 6400 screen: 160 MiB
  const std::string text = Level(map);
  // The child starts afresh, so that the address sanitizer (when built with it) reads that a failed allocation
  // returns null, as the C library's does.
  std::string options = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
  setenv("ASAN_OPTIONS", (options + ":allocator_may_return_null=1").c_str(), 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LeaveLittleAddressSpace(64 << 20);
        Platform platform{MiniString(text.c_str())};
        Surface* screen = display->GetScreen();
        screen->Fill(255, 255, 255);
        bool refused = platform.cols == 0 && platform.rows == 0;
        bool screenKept =
            screen->GetWidth() == 640 && screen->GetHeight() == 480 && PixelAt(screen, 639, 479) == 0xFFFF;
        std::exit(refused && screenKept ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST_F(TileMap, DrawingPaintsTheLayerAndInvalidatedRowsAreRepainted) {
  // Two tiles of 32 pixels side by side: tile 0 is black and tile 1 is green, 0x07E0 in 16-bit
  // colour.
  WritePicture("data/insect/tiles.bmp", 64, 32, [](int x, int) { return x < 32 ? 0x0000 : 0x07E0; });
  Platform map{MiniString(Level("0101\n1010\n0000\n").c_str())};
  ASSERT_TRUE(map.Draw());
  Surface* screen = display->GetScreen();
  // Pixel (40, 8) lies in column 1 of row 0 and (8, 40) in column 0 of row 1; the map has a 1 in
  // both places.
  EXPECT_EQ(PixelAt(screen, 40, 8), 0x07E0);
  EXPECT_EQ(PixelAt(screen, 8, 40), 0x07E0);
  ASSERT_TRUE(map.Draw());  // the first draw leaves every cell dirty; this one paints and clears them
  // Red shows what the next draw leaves alone. It reads back as 0xF800, a colour neither tile has.
  screen->Fill(255, 0, 0);
  map.InvalidateRow(1);
  // The map has rows 0 to 2, so this call must be ignored without touching any cell.
  map.InvalidateRow(7);  // beyond the map: nothing
  ASSERT_TRUE(map.Draw());
  EXPECT_EQ(PixelAt(screen, 8, 40), 0x07E0) << "row 1 repainted";
  EXPECT_EQ(PixelAt(screen, 40, 8), 0xF800) << "row 0 left alone";
}

}  // namespace

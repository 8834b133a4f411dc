// GameObject: the keys it reads and saves, its animation frames and its ground test.
#include "base/qv/game/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/platform.h"
#include "game/object_fixture.h"

using GameObjectTest = ObjectTest;

// Missing and malformed values part ways here. A key that is absent or empty keeps its default (r
// 32, speed 1, draw_priority 10000), while text with no usable number, such as speed=nan or r=inf,
// gives 0. A numeric prefix is enough: 1.5e1tiles reads as 15 tiles, so x becomes 15 * 32 = 480.
TEST_F(GameObjectTest, KeysFromTheBlock) {
  struct Case {
    const char* block;
    // Expected values are in pixels. The range is judged after the conversion from tiles: 6.7e7
    // tiles make 2.144e9 pixels, just under the int limit of 2147483647, and are kept.
    float x, y, r, speed;
    // Direction words match case-sensitively: left is 1, right is 2, and anything else, Left and 3
    // included, falls back to 0.
    int dir, status, vital;
    uint32_t priority;
  } cases[] = {
      {"none\n", 0, 0, 32, 1, 0, 0, 0, 10000},
      {"tiles\nx=2\ny=1.5\nr=16\n", 64, 48, 16, 1, 0, 0, 0, 10000},  // positions in tiles, the radius in pixels
      {"all\nspeed=2.5\ndir=right\nstatus=-4\nvital_status=2\ndraw_priority=9500\n", 0, 0, 32, 2.5f, 2, -4, 2, 9500},
      {"words\ndir=left\n", 0, 0, 32, 1, 1, 0, 0, 10000},
      {"numbers\ndir=1\n", 0, 0, 32, 1, 1, 0, 0, 10000},
      {"two\ndir=2\n", 0, 0, 32, 1, 2, 0, 0, 10000},
      {"capital\ndir=Left\n", 0, 0, 32, 1, 0, 0, 0, 10000},
      {"other\ndir=3\n", 0, 0, 32, 1, 0, 0, 0, 10000},
      {"empty values count as missing\nspeed= \nr= \n", 0, 0, 32, 1, 0, 0, 0, 10000},
      {"no numbers\nx=abc\nspeed=nan\nr=inf\n", 0, 0, 0, 0, 0, 0, 0, 10000},
      {"prefixes\nx=1.5e1tiles\nstatus=12abc\n", 480, 0, 32, 1, 0, 12, 0, 10000},
      {"overflow\nx=1e999\nstatus=99999999999\n", 0, 0, 32, 1, 0, 2147483647, 0, 10000},
      // Out of range once in pixels counts as missing: 1e38 tiles is infinite, 1e9 tiles beyond any int pixel.
      {"out of range\nx=1e38\ny=-1e9\nr=3e9\n", 0, 0, 32, 1, 0, 0, 0, 10000},
      {"in range\nx=-1000\ny=6.7e7\nr=2e9\n", -32000, 2.144e9f, 2e9f, 1, 0, 0, 0, 10000},
  };
  for (const auto& c : cases) {
    TestObject object(Block(c.block));
    SCOPED_TRACE(c.block);
    EXPECT_FLOAT_EQ(object.x, c.x);
    EXPECT_FLOAT_EQ(object.y, c.y);
    // The previous position and direction start equal to the current ones, so a new object does
    // not appear to have moved before its first step.
    EXPECT_FLOAT_EQ(object.prev_x, c.x);
    EXPECT_FLOAT_EQ(object.prev_y, c.y);
    EXPECT_FLOAT_EQ(object.r, c.r);
    EXPECT_FLOAT_EQ(object.speed, c.speed);
    EXPECT_EQ(object.dir, c.dir);
    EXPECT_EQ(object.prev_dir, c.dir);
    EXPECT_EQ(object.status, c.status);
    EXPECT_EQ(object.vital_status, c.vital);
    EXPECT_EQ(object.draw_priority, c.priority);
    EXPECT_EQ(object.go_type, 0u);
    // The phase has no fixed starting value to expect, only a range; tests that need exact frames
    // set it themselves.
    EXPECT_GE(object.phase, 0.0f);
    EXPECT_LE(object.phase, 10.0f);
  }
  // The first line of a block is the object's name, not a key.
  TestObject named(Block("monster_flight\n"));
  EXPECT_STREQ(named.name.CStr(), "monster_flight");
}

TEST_F(GameObjectTest, SavePropertiesWritesTheBaseKeysInOrder) {
  TestObject object(Block("bee\n"));
  object.x = 80;
  object.y = 48;
  object.go_type = GO_MONSTER;
  object.go_subtype = 3;
  object.status = 5;
  object.dir = 2;
  object.r = 24;
  object.speed = 1.25f;
  object.vital_status = VITAL_ACTIVE;
  object.draw_priority = 9000;

  // The block already holds a name and two keys. Saving replaces the name, leaves the foreign key
  // keep alone and overwrites y where it stands, which is why y comes before go_type in the text
  // while x follows go_id.
  PropertyBlock block(Block("old\nkeep=1\ny=99\n"));
  EXPECT_TRUE(object.SaveProperties(block));
  // Positions go back to tiles, 80 / 32 = 2.5 and 48 / 32 = 1.5, but r stays in pixels.
  EXPECT_STREQ(block.ToText().CStr(),
               "{\nbee\nkeep=1\ny=1.500000\ngo_type=2\ngo_subtype=3\nstatus=5\ngo_id=2\nx=2.500000\ndir=2\n"
               "r=24.000000\nspeed=1.250000\nvital_status=1\ndraw_priority=9000\n}\n");

  // What is saved reads back as the same object.
  TestObject again(block);
  EXPECT_FLOAT_EQ(again.x, 80);
  EXPECT_FLOAT_EQ(again.y, 48);
  EXPECT_EQ(again.go_id, 2u);
  EXPECT_EQ(again.dir, 2);
  EXPECT_FLOAT_EQ(again.r, 24);
  EXPECT_EQ(again.draw_priority, 9000u);
}

// A signed field must survive as a 32-bit pattern: -4 has the same bits as 4294967292, so a reader
// that clamped at INT32_MAX would lose negative values written that way.
TEST_F(GameObjectTest, KeysWrittenUnsignedReadBackAsTheSameBits) {
  struct Case {
    int status, vital;
    uint32_t id, priority;
  } cases[] = {
      {-4, -1, 4000000000u, 3000000000u},
      {INT32_MIN, INT32_MAX, 0x80000000u, 0xFFFFFFFFu},
      {7, 2, 12, 0},
  };
  for (const Case& c : cases) {
    TestObject object;
    object.status = c.status;
    object.vital_status = c.vital;
    object.go_id = c.id;
    object.draw_priority = c.priority;
    PropertyBlock block(Block("saved\n"));
    object.SaveProperties(block);
    SCOPED_TRACE(block.ToText().CStr());
    TestObject again(block);
    EXPECT_EQ(again.status, c.status);
    EXPECT_EQ(again.vital_status, c.vital);
    EXPECT_EQ(again.go_id, c.id);
    EXPECT_EQ(again.draw_priority, c.priority);
    // A rainbow keeps the status it was saved in apart.
    Rainbow rainbow(block);
    EXPECT_EQ(rainbow.saved_status, c.status);
  }
  // Beyond 32 bits a number still saturates.
  TestObject beyond(Block("beyond\nstatus=4294967296\ndraw_priority=99999999999\n"));
  // 4294967296 is 2^32, the first value that no longer fits 32 bits; it becomes 2147483647 instead
  // of wrapping to 0. The unsigned draw_priority stops at the same signed maximum.
  EXPECT_EQ(beyond.status, INT32_MAX);
  EXPECT_EQ(beyond.draw_priority, static_cast<uint32_t>(INT32_MAX));
}

TEST_F(GameObjectTest, AnimationFramesFollowTheClock) {
  TestObject object;
  object.phase = 0;
  std::vector<int> cycle, backwards, pingPong, twoFrames;
  for (int step = 0; step < 8; ++step) {
    // The extra 0.01 s keeps the clock off the exact frame boundaries, where float rounding could
    // pick the neighbouring frame. Step 5 gives 0.51 * 10 = 5.1, so frame 4 + 5 % 4 = 5.
    GameClock = step * 0.1f + 0.01f;  // ten frames a second: one frame per step
    cycle.push_back(object.CycleFrame(4, 7, 10));
    backwards.push_back(object.CycleFrame(7, 4, 10));
    pingPong.push_back(object.PingPongFrame(0, 3, 10));
    twoFrames.push_back(object.PingPongFrame(5, 5, 10));
  }
  EXPECT_EQ(cycle, (std::vector<int>{4, 5, 6, 7, 4, 5, 6, 7}));
  EXPECT_EQ(backwards, (std::vector<int>{7, 8, 9, 10, 7, 8, 9, 10})) << "the span counts up from the first";
  // The swing begins at the last frame and shows each end once per turn, so bounds 0 and 3 repeat
  // after 6 frames, not 8.
  EXPECT_EQ(pingPong, (std::vector<int>{3, 2, 1, 0, 1, 2, 3, 2}));
  EXPECT_EQ(twoFrames, std::vector<int>(8, 5)) << "equal bounds give the one frame";

  // The phase counts in frames, not seconds: 2.5 + 0.01 * 10 = 2.6 gives frame 2, whereas 2.5 s
  // would be 25 frames and give frame 1.
  object.phase = 2.5f;
  GameClock = 0.01f;
  EXPECT_EQ(object.CycleFrame(0, 3, 10), 2) << "the phase shifts the frames";
}

TEST_F(GameObjectTest, JitterNowAndThenMovesThePhase) {
  TestObject object;
  object.phase = 0;
  // With the clock held still, a changed phase can only come from the jitter.
  GameClock = 0;
  int moves = 0;
  for (int i = 0; i < 10000; ++i) {
    float before = object.phase;
    int frame = object.CycleFrameJitter(0, 3, 10);
    EXPECT_GE(frame, 0);
    EXPECT_LE(frame, 3);
    if (object.phase != before) {
      ++moves;
      EXPECT_LE(object.phase - before, 3.0f);
    }
  }
  // About one call in a hundred.
  EXPECT_GT(moves, 50);
  EXPECT_LT(moves, 160);
}

namespace {

// A map of 4 columns and 5 rows, 32-pixel tiles: a platform ("O", code 24) in row 2 under columns 0 and 1,
// a wall ("{", code 62) in row 4 under column 3, and nothing under column 2.
struct GroundMap : Platform {
  // Cells are stored row by row, at col + row * cols, and the trailing () zeroes them, so every
  // cell not set here has code 0, which is free.
  GroundMap() {
    cols = 4;
    rows = 5;
    tile_width = tile_height = 32;
    cells = new int[cols * rows]();
    cells[0 + 2 * cols] = cells[1 + 2 * cols] = 24;
    cells[3 + 4 * cols] = 62;
  }
};

}  // namespace

// With r 32 the feet are at y + 32, and row 2 covers 64 to 95. At y = 48 they are at 80, 16 pixels
// in, and still stand; at 49 they fall. The 1e30 positions lie beyond any int row, so the row must
// be bounded before it is used as an index.
TEST_F(GameObjectTest, GroundTestAgainstTheTileMap) {
  GroundMap map;
  struct Case {
    const char* what;
    float x, y, prevY, r, dy;
    bool free;
  } cases[] = {
      {"standing on the platform", 16, 40, 40, 32, 0, false},
      {"16 pixels into its row still stands", 16, 48, 48, 32, 0, false},
      {"17 pixels into its row falls", 16, 49, 49, 32, 0, true},
      {"at the top of its row stands", 16, 32, 32, 32, 0, false},
      {"dy moves the point", 16, 20, 20, 32, 20, false},
      {"nothing below", 80, 40, 40, 32, 0, true},
      {"on the wall", 112, 104, 104, 32, 0, false},
      {"a fast fall across the platform row has ground", 16, 120, 10, 32, 0, false},
      {"a fast fall upward across it too", 16, 10, 120, 32, 0, false},
      {"a fast fall into the platform's own row is free", 16, 90, 30, 32, 0, true},
      {"a fast fall past no floor", 80, 120, 10, 32, 0, true},
      {"the radius, not the tile, multiplies the row", 16, 60, 60, 16, 0, false},
      {"beside the map is wall", -40, 40, 40, 32, 0, false},
      {"right of the map is wall", 200, 40, 40, 32, 0, false},
      {"below the map is free", 16, 200, 200, 32, 0, true},
      {"far below the map is free", 16, 1e30f, 1e30f, 32, 0, true},
      {"a fall from far above the map meets its wall", 16, 40, -1e30f, 32, 0, false},
  };
  for (const Case& c : cases) {
    TestObject object;
    object.x = c.x;
    object.y = c.y;
    // Equal y and prev_y mean no movement. In the first fast fall the feet go from 42 in row 1 to
    // 152 in row 4, where column 0 is free, so only the platform passed in row 2 can give ground.
    object.prev_y = c.prevY;
    object.r = c.r;
    EXPECT_EQ(object.IsFreeBelow(map, c.dy), c.free) << c.what;
  }
}

TEST(TileMap, LandTypesAndCellsOutsideTheMap) {
  Platform map;
  struct TypeCase {
    int code;
    TileType type;
  } types[] = {{0, TILE_FREE},        {23, TILE_FREE},       {24, TILE_PLATFORM},    {55, TILE_PLATFORM},
               {56, TILE_FREE},       {61, TILE_FREE},       {62, TILE_IMPASSABLE},  {63, TILE_IMPASSABLE},
               {64, TILE_IMPASSABLE}, {-1, TILE_IMPASSABLE}, {1000, TILE_IMPASSABLE}};
  for (const TypeCase& c : types) EXPECT_EQ(map.LandTypeOf(c.code), c.type) << c.code;

  // Changing the last entry shows that high codes really look it up; with the default table, a
  // fixed impassable answer would pass as well.
  map.land_types[63] = TILE_FREE;
  EXPECT_EQ(map.LandTypeOf(200), TILE_FREE) << "codes above 63 count as 63";

  map.cols = 2;
  map.rows = 2;
  map.cells = new int[4]{24, 0, 0, 62};
  // Being below the map wins over being beside it: (-5, 9) is free, but (-1, 0) is wall, as is the
  // row above the map. Row 2000000000 times 2 columns would overflow an int, so the bounds have to
  // be tested before the cell index is computed.
  struct CellCase {
    int col, row;
    TileType type;
  } cells[] = {{0, 0, TILE_PLATFORM},    {1, 0, TILE_FREE},       {1, 1, TILE_FREE},
               {-1, 0, TILE_IMPASSABLE}, {2, 1, TILE_IMPASSABLE}, {0, -1, TILE_IMPASSABLE},
               {0, 2, TILE_FREE},        {-5, 9, TILE_FREE},      {7, 2000000000, TILE_FREE}};
  // Entries 62 and 63 are now both free, so the cell with code 62 reads as free, and the
  // impassable answers outside the map cannot come from the table.
  map.land_types[62] = TILE_FREE;
  for (const CellCase& c : cells) EXPECT_EQ(map.LandTypeAt(c.col, c.row), c.type) << c.col << ", " << c.row;
}

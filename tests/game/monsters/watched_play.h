// The flyers' and runners' tests' play: the fixture's level, with every object seen by name while it plays and a
// growing rainbow of the hero's put beside a monster for one step.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/monsters/monster_fixture.h"

// Every object seen during the frames, by name: the ids that ever appeared.
using Seen = std::map<std::string, std::set<uint32_t>>;

// One line of a type table: a level of one world with the type's block, its first frames and what they show.
struct TypeLine {
  const char* type;  // the registered name (an alias makes an object of its main row's name)
  const char* world;
  std::string blocks;
  std::vector<MapCell> cells;  // on a 40 x 14 floor map
  int frames;
  std::function<void(Monster*)> setup;  // may be empty
  std::function<void(Monster*, const Seen&)> check;
};

class WatchedPlay : public MonsterPlay {
 protected:
  // Plays the line with the hero standing at tile heroX of the floor; the monster after its check, or null.
  Monster* PlayLine(const TypeLine& line, float heroX) {
    Play(line.world, OpenMap(40, 14, line.cells), line.blocks, heroX, 12);
    Monster* monster = Find(GetObjectRegistry().Find(line.type)->type->object_name.CStr());
    EXPECT_NE(monster, nullptr);
    if (!monster) return nullptr;
    EXPECT_NE(monster->sprite, nullptr) << "its sheet " << monster->sheet_name.CStr();
    EXPECT_EQ(monster->vital_status, VITAL_ACTIVE);
    if (line.setup) line.setup(monster);
    Seen seen;
    Watch(line.frames, &seen);
    line.check(monster, seen);
    return monster;
  }
  void Watch(int frames, Seen* seen) {
    for (int i = 0; i < frames; ++i) {
      Frame(kStep);
      for (GameObject* object : ObjectList)
        if (object && object->vital_status != VITAL_DEAD) (*seen)[object->name.CStr()].insert(object->go_id);
    }
  }
  static size_t SeenCount(const Seen& seen, const char* name) {
    auto found = seen.find(name);
    return found == seen.end() ? 0 : found->second.size();
  }
  // The rainbow's centre dx pixels right of the monster's; removed after the step.
  void GrowingRainbowAt(Monster* monster, float dx) {
    Rainbow* rainbow = RainbowAt(monster->x + dx, monster->y, RAINBOW_CREATION, 0.3f);
    Frame(kStep);
    QueueRemoval(rainbow);
  }

  // The centre of a 64-pixel frame standing on the floor of a 14-row map.
  static constexpr float kGround = 384;
};

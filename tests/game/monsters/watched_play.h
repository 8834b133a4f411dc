// The flyers' and runners' tests' play: the fixture's level, with every object seen by name while it plays and a
// growing rainbow of the hero's put beside a monster for one step.
#pragma once
#include <map>
#include <set>
#include <string>

#include "game/monsters/monster_fixture.h"

// Every object seen during the frames, by name: the ids that ever appeared.
using Seen = std::map<std::string, std::set<uint32_t>>;

class WatchedPlay : public MonsterPlay {
 protected:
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

// The bonuses' tests' world: a small level of the running game with the hero standing on its floor, bonuses made
// next to it or further off, rainbows placed by hand, and the sound layer counting what it plays.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/common/property_block.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/effects/popup_hint.h"
#include "base/qv/game/registry/object_registry.h"
#include "base/qv/game/sound/sound_sample.h"
#include "game/monsters/monster_fixture.h"

class BonusPlay : public MonsterPlay {
 protected:
  // A 24 x 14 level: the floor's top at 416, the hero standing at (80, 384).
  void PlayLevel(const std::string& blocks = "") { Play("insect", OpenMap(24, 14), blocks, 2.5f, 12); }

  // An object of a registered type with its centre moved to a place in pixels.
  GameObject* MakeAt(const char* type, float atX, float atY, const std::string& keys = "") {
    PropertyBlock block(MiniString(("{\n" + std::string(type) + "\n" + keys + "}").c_str()));
    GameObject* object = CreateObject(type, block);
    EXPECT_NE(object, nullptr) << type;
    if (!object) return nullptr;
    object->x = object->prev_x = atX;
    object->y = object->prev_y = atY;
    if (BonusJumping* jumping = dynamic_cast<BonusJumping*>(object)) {
      jumping->hop_x0 = atX;
      jumping->hop_y0 = atY;
    }
    return object;
  }

  // A rainbow of the hero's in a phase, grown whole over its width, for 0.1 s more of its phase.
  Rainbow* GrownRainbowAt(float atX, float atY, RainbowState phase) {
    Rainbow* rainbow = RainbowAt(atX, atY, phase, 0.1f);
    rainbow->frame = kRainbowFrameCount - 1;
    return rainbow;
  }

  // How often a sound of the default folder was played.
  int Plays(const char* sound) { return util.sounds.CountOf(SoundSample(sound, "default").handle); }

  // The number of live objects of a kind.
  int CountOfKind(uint32_t kind) {
    int count = 0;
    for (GameObject* object : ObjectList)
      count += object && object->vital_status != VITAL_DEAD && object->go_type == kind;
    return count;
  }

  // The newest live popup's text, or "".
  std::string LastPopup() {
    for (uint32_t i = ObjectList.Size(); i-- > 0;) {
      GameObject* object = ObjectList[i];
      if (object && object->go_type == GO_POPUP && object->vital_status != VITAL_DEAD)
        return static_cast<PopupHint*>(object)->text.CStr();
    }
    return "";
  }
};

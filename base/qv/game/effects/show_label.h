// ShowLabel: a caption picture of the menu's label folder, shown centred in the view for some seconds, such as
// the flood warning.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/qv/game/game_object.h"

class PropertyBlock;
struct ObjectType;
class Sprite;

class ShowLabel : public GameObject {
 public:
  // "sprite_name", "life_time" and "show_duration" from the block, each only when present.
  explicit ShowLabel(const PropertyBlock& block);
  // The picture for that many seconds, fading over the last 3.
  ShowLabel(const char* pictureName, float seconds);
  ~ShowLabel() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;

  float life_time = 8;
  float show_duration = 8;  // only whether it is 0 counts: 0 shows without fading
  uint8_t alpha = 255;
  Sprite* sprite = nullptr;
  MiniString sprite_name;

 private:
  void SetUp();
};

// The registry's constructor.
GameObject* NewShowLabel(const PropertyBlock& block, const ObjectType& type);

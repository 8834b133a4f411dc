// Star and StarFire: a star waits until a hero or a growing rainbow takes it, is counted for the hero and bursts
// into a ring of fires that fly out and knock out the first monster each meets.
#pragma once
#include "base/qv/game/game_object.h"
#include "base/qv/game/sound/sound_sample.h"

class Hero;
struct ObjectType;
class PropertyBlock;
class Sprite;

class Star : public GameObject {
 public:
  // The block's "x", "y" name the picture's top-left corner; "type" 0..3 picks the row of the picture.
  explicit Star(const PropertyBlock& block);
  ~Star() override;

  bool Update() override;
  bool Draw() override;
  // The burst: 4 fires for type 0 up to 16 for type 3, and 10 points a fire.
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;

  // Counts a red or a yellow star for the hero and puts it into the bonus note; nothing without a hero.
  void Collect(Hero* hero);

  Sprite* sprite = nullptr;
  SoundSample sound;
  int first_frame = 0;  // 4 x type: 0 red, 4 yellow, 8 and 12 the other two
  int frame = 0;
};

class StarFire : public GameObject {
 public:
  explicit StarFire(const PropertyBlock& block);
  // A fire of a bursting star: from (x, y) along angle (radians, 0 right, y downwards) in the star's row.
  StarFire(float atX, float atY, float newAngle, int firstFrame);
  ~StarFire() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override;

  Sprite* sprite = nullptr;
  int first_frame = 0;
  int frame = 0;
  float angle = 0;
  float range = 600;
  float start_x = 0;
  float start_y = 0;

 private:
  void LoadSprite();
};

// A star made by another object, as the registry makes one.
Star* CreateStar(const PropertyBlock& block);

// The registry's constructors: "star" of the block's type, and the presets "star0" to "star3" of their own.
GameObject* NewStar(const PropertyBlock& block, const ObjectType& type);
GameObject* NewStarFire(const PropertyBlock& block, const ObjectType& type);

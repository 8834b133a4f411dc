// Bonus: the base of everything a hero collects: the picture, the fall, the sparkles, the taking by a hero or a
// growing rainbow; the score popup, the bonus note of the info panel, and the chest items' hop.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/sound/sound_sample.h"

class Hero;
class Rainbow;
class PropertyBlock;
class Sprite;
class Surface;

// One glint over a picture: frames 0 1 2 3 2 1 0 of its row, then a rest at a random spot.
struct Sparkle {
  int step = 0;  // 0..7; 7 shows nothing
  int kind = 0;  // first frame of the row: 0, 4, 8 or 12
  int dx = 20;   // from the picture's top-left corner
  int dy = 10;
  float time = 0;
  float delay = -1;
};

// One step of each sparkle; a new spot is drawn within width x height (0 when the size is 0).
void StepSparkles(Sparkle* sparkles, int count, int width, int height);
// The sparkles that show, over a picture whose top-left corner is (left, top).
void DrawSparkles(Sprite* sheet, const Sparkle* sparkles, int count, int left, int top);

// What a rainbow among an item's contacts does to it: one whose centre lies more than r + 16 pixels above the item
// is skipped; the first other one ends the scan, taking the item only while it grows over the item's centre.
enum class RainbowReach { kSkipped, kStops, kTakes };
RainbowReach RainbowReachOf(const GameObject& item, const Rainbow& rainbow);
// The hero who threw a rainbow, or null when it is gone.
Hero* RainbowOwner(const Rainbow& rainbow);

class Bonus : public GameObject {
 public:
  // The block's "x", "y" name the picture's top-left corner; a non-empty "fall" overrides the falling default.
  Bonus(const PropertyBlock& block, const char* pictureName, int points, bool fallingDefault);
  ~Bonus() override;

  bool Update() override;
  bool Draw() override;
  // Taken: the note, the effect, the sound and the points.
  bool Hit() override;
  bool SaveProperties(PropertyBlock& block) override;

  // The effect on taker.
  virtual bool Apply() = 0;
  virtual void ShowNote() {}

  // Seconds since the bonus was made.
  float Age() const;
  // The hero whose growing rainbow swept the bonus: false when a contact ends the scan without taking.
  bool FindTaker();

  Sprite* picture = nullptr;
  Sprite* sparkle_sprite = nullptr;
  Hero* taker = nullptr;  // not owned; set just before Hit
  Sparkle sparkles[3];
  float born_time = 0;
  float lifetime = 1000000;
  int points = 0;
  bool falling = false;
  SoundSample sound;

 protected:
  // Puts the bonus at a centre given in pixels, as the drops do.
  void PlaceAt(float atX, float atY);
  // The note of a power-up: its picture and the hero's text for it.
  void ShowNoteText(const MiniString& text);
};

// The hop of a chest item: 2 s sideways and up and down, then falling; it can be taken from the second second on.
class BonusJumping : public Bonus {
 public:
  BonusJumping(const PropertyBlock& block, const char* pictureName);

  bool Update() override;
  bool Apply() override { return true; }

  float hop_x0 = 0;
  float hop_y0 = 0;
  float hop_dx = 0;
  float hop_height = 0;
};

// The largest score: the game's score is an int, handed to the high-score table as it is.
constexpr int kMaxScore = INT32_MAX;
// Adds the points to the game's score (held at kMaxScore) and shows them rising as "+points"; false for points
// not above 0.
bool AddScorePopup(float atX, float atY, int points);

// The note the info panel shows of the last bonus: a picture's frame and lines of text.
void ClearBonusNote();
void SetBonusNote(Sprite* notePicture, int value, const MiniString& text);
void SetBonusNoteFromBonus(GameObject* object);
Sprite* GetBonusNotePicture();
Surface* GetBonusNoteImage();
int GetBonusNoteValue();
const MiniString& GetBonusNoteText();

// A picture of the game's resources as a one-frame sprite, or null when it is missing or has no size.
Sprite* LoadOneFramePicture(const char* name);
// A sprite of the game's resources in a grid, or null when it is missing or its frames have no size.
Sprite* LoadGridSprite(const char* name, int columns, int rows);
void ReleaseSprite(Sprite*& sprite);
// The base keys, with "x", "y" as the picture's top-left corner in tiles when there is a picture.
bool SaveWithPictureCorner(GameObject* object, Sprite* picture, PropertyBlock& block);
// A frame's size; 0 without a sprite.
int FrameWidthOf(Sprite* sprite);
int FrameHeightOf(Sprite* sprite);

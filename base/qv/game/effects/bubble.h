// Bubble: an air bubble rising through the flood water, fading out towards the water line where it vanishes.
#pragma once
#include "base/qv/game/game_object.h"

class PropertyBlock;
struct ObjectType;
class Sprite;

// The water line where bubbles vanish (pixels), and the base rising speed in pixels per second.
extern float BubbleSurface;
extern float BubbleSpeed;

class Bubble : public GameObject {
 public:
  explicit Bubble(const PropertyBlock& block);
  // A bubble of size 0..3 at (x, y).
  Bubble(float atX, float atY, int newSize);
  ~Bubble() override;

  bool Update() override;
  bool Draw() override;
  bool Hit() override;

  int size = 3;
  float start_y = 0;
  int alpha = 0;
  Sprite* sprite = nullptr;

 private:
  void SetUp();
};

void SetBubbleSurface(float surfaceY);
// The speed, raised to the minimum when below it.
void SetBubbleSpeed(float newSpeed, float minimum);
void RemoveAllBubbles();

// The registry's constructor.
GameObject* NewBubble(const PropertyBlock& block, const ObjectType& type);

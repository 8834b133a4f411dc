// The bubble's rise and fade, and the water line and speed the flood gives every bubble.
#include "base/qv/game/effects/bubble.h"

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

// Raises each bubble at a speed fixed when it is made and fades it by the share of its way still
// left to the water line, where Update queues its removal. The two values here are shared by all
// bubbles. The surface is read at every update, so moving it affects bubbles already rising, while
// the speed is read only in SetUp and so reaches only bubbles made later.
float BubbleSurface = 0;
float BubbleSpeed = 20;

// No size is read from the block, so such a bubble keeps the default 3.
Bubble::Bubble(const PropertyBlock& block) : GameObject(block) { SetUp(); }

Bubble::Bubble(float atX, float atY, int newSize) : GameObject(EmptyPropertyBlock()), size(newSize) {
  x = prev_x = atX;
  y = prev_y = atY;
  SetUp();
}

Bubble::~Bubble() { ReleaseSprite(sprite); }

void Bubble::SetUp() {
  sprite = LoadGridSprite("bubble", 4, 1);
  // Keeps the size a valid column of the four-frame picture; 5 becomes 1.
  size &= 3;
  // A random share spreads bubbles of one size apart, and bigger ones rise faster: at base speed
  // 20, size 0 gets 16 to 20 and size 3 gets 76 to 80.
  float share = static_cast<float>(Random15()) / 32767.0f;
  // Pixels per second here, not the usual hundreds.
  speed = 0.2f * BubbleSpeed + share * 0.2f * BubbleSpeed + (static_cast<float>(size) + 0.6f) * BubbleSpeed;
  // The fade measures from here, so both constructors must have set y before SetUp.
  start_y = y;
}

bool Bubble::Update() {
  if (y <= BubbleSurface) {
    Hit();
    return true;
  }
  y -= FrameTime * speed;
  // Avoids dividing by zero when the bubble started on the line.
  if (start_y - BubbleSurface > 0) {
    // Started at 300 with the line at 100, a bubble at 200 gets 127. A step past the line gives a
    // negative value, which is held at 0.
    int faded = TruncToInt((y - BubbleSurface) / (start_y - BubbleSurface) * 255);
    alpha = faded < 0 ? 0 : faded;
  }
  return true;
}

bool Bubble::Draw() {
  if (!sprite) return false;
  int width = static_cast<int>(sprite->GetFrameWidth());
  int height = static_cast<int>(sprite->GetFrameHeight());
  sprite->DrawBlend(static_cast<int>(x) - width / 2, static_cast<int>(y) - height / 2, static_cast<uint32_t>(size),
                    static_cast<uint8_t>(alpha > 255 ? 255 : alpha));
  return true;
}

bool Bubble::Hit() {
  QueueRemoval(this);
  return true;
}

void SetBubbleSurface(float surfaceY) { BubbleSurface = surfaceY; }

void SetBubbleSpeed(float newSpeed, float minimum) { BubbleSpeed = newSpeed < minimum ? minimum : newSpeed; }

void RemoveAllBubbles() {
  ForEachObjectOfType([](GameObject* object, int) { QueueRemoval(object); }, GO_BUBBLE, 0);
}

GameObject* NewBubble(const PropertyBlock& block, const ObjectType&) { return NewGameObject<Bubble>(block); }

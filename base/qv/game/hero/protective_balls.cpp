// The protective ring: its balls, their orbit and their knock-outs.
#include "base/qv/game/hero/protective_balls.h"

#include <algorithm>
#include <cmath>

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// The ring and its balls point at each other without owning each other: a ball enters ball_list in
// its constructor and leaves it in its destructor. The ring supplies the centre, radius and
// rotation, and each ball works out its own place from them in Update. Removal is queued, so a
// ball can outlive the ring and must then work with a null owner.
constexpr int kMaxBalls = 32;
constexpr float kFullTurn = 6.2831853f;

}  // namespace

ProtectiveBalls::~ProtectiveBalls() {
  Clear();
  // Without this, a ball deleted later would reach into the list of a ring that no longer exists.
  for (ProtectiveGreenBall* ball : ball_list) ball->owner = nullptr;
}

void ProtectiveBalls::Add(int count, float step) {
  int existing = static_cast<int>(ball_list.Size());
  // With 30 balls in the list, a request for 5 is cut to 2.
  if (count + existing > kMaxBalls) count = kMaxBalls - existing;
  if (count <= 0 || count >= kMaxBalls) return;
  // Comes after the cut, so the balls really made share the full turn: 4 balls stand about 1.571
  // radians apart.
  if (step <= 0) step = kFullTurn / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    ProtectiveGreenBall* ball = NewGameObject<ProtectiveGreenBall>(this);
    FinishCreatedObject(ball, GO_PROTECTIVE_BALL, 0, MiniString("protective_green_ball"));
    // Follows the creation, because the constructor takes its angle from next_angle.
    next_angle += step;
  }
}

void ProtectiveBalls::Clear() {
  // Queueing does not unlink, so the list does not change under the loop.
  for (ProtectiveGreenBall* ball : ball_list)
    if (ball->vital_status != VITAL_DEAD) QueueRemoval(ball);
}

void ProtectiveBalls::Rotate(bool forward) {
  // The game's own dt, without the game_speed factor that UpdatePlay applies to the objects' step.
  float step = GetGameImpl()->dt;
  rotation += forward ? step : -step;
}

ProtectiveGreenBall::ProtectiveGreenBall(ProtectiveBalls* newOwner)
    : GameObject(PropertyBlock()), owner(newOwner), angle(newOwner->next_angle) {
  owner->ball_list.PushBack(this);
  sprite = GameResources::Get()->LoadSprite("green_ball", 4, 4);
  if (sprite) sprite->SetGrid(4, 1);
  vital_status = VITAL_ACTIVE;
}

ProtectiveGreenBall::~ProtectiveGreenBall() {
  if (owner) {
    MiniVector<ProtectiveGreenBall*>& list = owner->ball_list;
    list.Erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  ReleaseSprite(sprite);
}

bool ProtectiveGreenBall::Update() {
  // Runs before the owner test, so a ball that lost its ring still knocks out monsters until it is
  // deleted.
  for (GameObject* contact : contacts)
    if (contact->go_type == GO_MONSTER) contact->Hit();
  // A ball whose ring is gone waits for its deletion where it is.
  if (!owner) return true;
  x = owner->centre_x + owner->orbit_radius * std::cos(angle + owner->rotation);
  y = owner->centre_y + owner->orbit_radius * std::sin(angle + owner->rotation);
  frame = PingPongFrame(0, 3, 10);
  return true;
}

bool ProtectiveGreenBall::Draw() {
  if (!sprite) return false;
  return sprite->Draw(static_cast<int32_t>(x) - static_cast<int32_t>(sprite->GetFrameWidth() / 2),
                      static_cast<int32_t>(y) - static_cast<int32_t>(sprite->GetFrameHeight() / 2),
                      static_cast<uint32_t>(frame));
}

bool ProtectiveGreenBall::Hit() {
  // The ball stays in ball_list until its destructor runs.
  QueueRemoval(this);
  return true;
}

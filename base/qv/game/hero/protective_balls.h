// The ring of green balls that orbits the hero in the protective mode and knocks out the monsters it touches.
#pragma once

#include "base/common/mini_vector.h"
#include "base/qv/game/game_object.h"

class ProtectiveGreenBall;
class Sprite;

class ProtectiveBalls {
 public:
  ProtectiveBalls() = default;
  ProtectiveBalls(const ProtectiveBalls&) = delete;
  ProtectiveBalls& operator=(const ProtectiveBalls&) = delete;
  // Queues the balls for removal, and makes them forget this ring: they are deleted after it.
  ~ProtectiveBalls();

  // Makes up to count balls (never more than 32 in all), step radians apart (evenly spread when step is not
  // above 0), starting where the last ring ended.
  void Add(int count, float step);
  // Queues every living ball for removal; each leaves the list when it is deleted.
  void Clear();
  // The ring turns one radian per second of play, backwards unless forward.
  void Rotate(bool forward);

  MiniVector<ProtectiveGreenBall*> ball_list;  // not owned
  float centre_x = 0;
  float centre_y = 0;
  float orbit_radius = 80;
  float next_angle = 0;
  float rotation = 0;
};

class ProtectiveGreenBall : public GameObject {
 public:
  explicit ProtectiveGreenBall(ProtectiveBalls* newOwner);
  ~ProtectiveGreenBall() override;
  bool Update() override;
  bool Draw() override;
  bool Hit() override;

  ProtectiveBalls* owner;  // null once the ring is gone
  Sprite* sprite = nullptr;
  int frame = 0;
  float angle;
};

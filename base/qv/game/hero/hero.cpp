// The hero's life in the level: construction, the step, drawing, hits and the camera.
#include "base/qv/game/hero/hero.h"

#include "base/qv/game/object_manager.h"

namespace {

MiniVector<Hero*> HeroList;

}  // namespace

Hero::Hero(const PropertyBlock& block) : GameObject(block), params_name("hero") {
  vital_status = VITAL_ACTIVE;
  draw_priority = 11000;
  status = HS_STAND;
  saved_status = 0;
  HeroList.PushBack(this);
  dir = 2;
}

Hero::~Hero() {
  for (Hero** it = HeroList.begin(); it != HeroList.end(); ++it)
    if (*it == this) {
      HeroList.Erase(it);
      break;
    }
}

bool Hero::Update() { return true; }

bool Hero::Draw() { return false; }

bool Hero::Hit() { return false; }

bool Hero::SaveProperties(PropertyBlock& block) {
  GameObject::SaveProperties(block);
  return block.PairCount() > 0;
}

bool Hero::IsDying() { return status == HS_DYING || status == HS_DEATH; }

void Hero::UpdateCamera() {}

void Hero::OnKill(float, float) {}

void Hero::UpdateModes() {}

Hero* GetHero(int index) {
  if (index < 0 || static_cast<size_t>(index) >= HeroList.Size()) return nullptr;
  return HeroList[static_cast<size_t>(index)];
}

int GetHeroCount() { return static_cast<int>(HeroList.Size()); }

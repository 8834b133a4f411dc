// The star's taking, counting and burst, and the flight of its fires.
#include "base/qv/game/effects/star.h"

#include <cmath>

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Compared with first_frame, not with the block's "type": rows are four frames apart, so type 1 is
// 4.
constexpr int kRedStar = 0;
constexpr int kYellowStar = 4;
constexpr int kPointsPerFire = 10;
// Pixels per unit of FrameStep.
constexpr float kFireSpeed = 2.5f;

}  // namespace

Star::Star(const PropertyBlock& block) : GameObject(block), sound("star_fire", "default") {
  // Stands when the picture fails to load; otherwise half the frame's width replaces it, and a
  // block's "r" along with it.
  r = 4;
  sprite = LoadGridSprite("stars", 4, 4);
  if (sprite) r = static_cast<float>(FrameWidthOf(sprite) / 2);
  int type = 0;
  ReadIntKey(block, "type", &type);
  // Types above 3 share the last row, so type 7 starts at frame 12.
  first_frame = (type < 3 ? type : 3) * 4;
  if (sprite) {
    x += static_cast<float>(FrameWidthOf(sprite)) * 0.5f;
    y += static_cast<float>(FrameHeightOf(sprite)) * 0.5f;
  }
}

Star::~Star() { ReleaseSprite(sprite); }

bool Star::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  // The collision pass fills contacts. A hero takes the star at once, while a skipped rainbow lets
  // the scan go on. The first rainbow not skipped settles the step whether it takes the star or
  // not. Leaving the loop after Hit keeps one step from bursting the star twice.
  for (GameObject* contact : contacts) {
    if (!contact) continue;
    if (contact->go_type == GO_HERO) {
      Collect(static_cast<Hero*>(contact));
      Hit();
      return true;
    }
    if (contact->go_type != GO_RAINBOW) continue;
    const Rainbow& rainbow = *static_cast<Rainbow*>(contact);
    RainbowReach reach = RainbowReachOf(*this, rainbow);
    if (reach == RainbowReach::kSkipped) continue;
    if (reach == RainbowReach::kTakes) {
      Collect(RainbowOwner(rainbow));
      Hit();
    }
    break;
  }
  return true;
}

// Only the two counted colours get past the row check; the other rows just hide the dropped bonus.
// The caller bursts the star even when there is no hero to count it for.
void Star::Collect(Hero* hero) {
  if (!hero) return;
  GetGameImpl()->HideDroppedBonus();
  if (first_frame != kRedStar && first_frame != kYellowStar) return;
  bool red = first_frame == kRedStar;
  MiniString text = hero->GetBonusText(red ? Hero::BONUS_TEXT_RED_STARS : Hero::BONUS_TEXT_YELLOW_STARS);
  if (!text.Empty()) SetBonusNote(sprite, first_frame, text);
  if (red)
    hero->AddRedStar();
  else
    hero->AddYellowStar();
}

bool Star::Hit() {
  int fires = first_frame + 4;
  for (int i = 0; i < fires; ++i) {
    // The fires share the full circle evenly: row 8 gives 12 fires, 30 degrees apart, worth 120
    // points.
    float angle = static_cast<float>(i) * 2 * kPi / static_cast<float>(fires);
    StarFire* fire = NewGameObject<StarFire>(x, y, angle, first_frame);
    FinishCreatedObject(fire, GO_STAR_FIRE, 0, MiniString("star_fire"));
  }
  AddScorePopup(x, y, kPointsPerFire * fires);
  QueueRemoval(this);
  sound.Play(255, 0, false);
  return true;
}

bool Star::Draw() {
  if (!sprite) return false;
  frame = PingPongFrame(0, 3, 10);
  sprite->Draw(static_cast<int>(x) - FrameWidthOf(sprite) / 2, static_cast<int>(y) - FrameHeightOf(sprite) / 2,
               static_cast<uint32_t>(first_frame + frame));
  return true;
}

// The constructor adds half a frame to the block's position, so the block must hold the corner;
// saving the centre would shift the star with each save and load.
bool Star::SaveProperties(PropertyBlock& block) { return SaveWithPictureCorner(this, sprite, block); }

Star* CreateStar(const PropertyBlock& block) {
  Star* star = NewGameObject<Star>(block);
  FinishCreatedObject(star, GO_STAR, 0, MiniString("star"));
  return star;
}

// The range counts anew from the block's position. The angle and row keep their defaults, so such
// a fire flies right in the first row.
StarFire::StarFire(const PropertyBlock& block) : GameObject(block) {
  start_x = x;
  start_y = y;
  vital_status = VITAL_ACTIVE;
  LoadSprite();
}

// The position is already in pixels, so it bypasses the block's tile scaling. Objects start
// asleep, and a fire must be active to collide.
StarFire::StarFire(float atX, float atY, float newAngle, int firstFrame) : GameObject(EmptyPropertyBlock()) {
  x = prev_x = start_x = atX;
  y = prev_y = start_y = atY;
  angle = newAngle;
  first_frame = firstFrame;
  vital_status = VITAL_ACTIVE;
  LoadSprite();
}

StarFire::~StarFire() { ReleaseSprite(sprite); }

void StarFire::LoadSprite() {
  sprite = LoadGridSprite("stars_fire", 4, 4);
  r = 8;
}

bool StarFire::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  float dx = x - start_x;
  float dy = y - start_y;
  // Squares are compared to avoid a root: the fire ends once it is over 600 pixels from its start,
  // measured before this step's move.
  if (dx * dx + dy * dy > range * range) Hit();
  x += std::cos(angle) * kFireSpeed * FrameStep;
  y += std::sin(angle) * kFireSpeed * FrameStep;
  for (GameObject* contact : contacts) {
    if (!contact || contact->go_type != GO_MONSTER) continue;
    // An immune monster stops the scan but the fire flies on through it.
    Monster* monster = dynamic_cast<Monster*>(contact);
    // A contact of the monster kind that is no Monster object is hit too.
    if (!monster || !monster->IsImmune()) {
      contact->Hit();
      Hit();
    }
    break;
  }
  Surface* screen = GetGameImpl()->GetScreen();
  // Without a screen both sizes are 0, so any position counts as outside and the fire ends.
  float width = screen ? static_cast<float>(screen->GetWidth()) : 0;
  float height = screen ? static_cast<float>(screen->GetHeight()) : 0;
  if (x < 0 || y < 0 || x >= width || y >= height) Hit();
  return true;
}

bool StarFire::Draw() {
  if (!sprite) return false;
  frame = CycleFrame(0, 3, 10);
  // Fires heading left run their frames backwards; straight up and down stay forwards.
  if (angle > kPi / 2 && angle < 3 * kPi / 2) frame = 3 - frame;
  sprite->Draw(static_cast<int>(x) - FrameWidthOf(sprite) / 2, static_cast<int>(y) - FrameHeightOf(sprite) / 2,
               static_cast<uint32_t>(first_frame + frame));
  return true;
}

// Update goes on using the fire after this call and may call it again in the same step.
bool StarFire::Hit() {
  QueueRemoval(this);
  return true;
}

GameObject* NewStar(const PropertyBlock& block, const ObjectType& type) {
  Star* star = NewGameObject<Star>(block);
  // The presets are of their own type whatever the block says.
  const char* const presets[] = {"star0", "star1", "star2", "star3"};
  // "star2" sets frame 8; any other name keeps the row read from the block.
  for (int kind = 0; kind < 4; ++kind)
    if (type.name == presets[kind]) star->first_frame = kind * 4;
  return star;
}

GameObject* NewStarFire(const PropertyBlock& block, const ObjectType&) { return NewGameObject<StarFire>(block); }

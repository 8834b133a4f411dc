// The hero's life in the level: construction, the order of its step, contacts, throwing, hits, the camera and
// drawing.
#include "base/qv/game/hero/hero.h"

#include <cmath>

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/framework/util.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "base/qv/game/sound/sound_sample.h"

namespace {

// Borrowed pointers: the constructor appends and the destructor erases, so GetHero never hands out
// a destroyed hero.
MiniVector<Hero*> HeroList;

// The speeds a hero block may set, and what they read as when the block's value is unusable.
constexpr float kDefaultSpeed = 1.5f;
constexpr float kDefaultAddSpeed = 0.5f;
constexpr float kDefaultMaxSpeed = 3.0f;

MonsterDangerTest monsterDangerTest = nullptr;

// Pixels between neighbouring rainbows of one throw: a hero at x 100 throwing three to the right
// places them at 210, 320 and 430.
constexpr float kThrowReach = 110;
constexpr float kThrowCooldown = 0.5f;
// The view above the info panel.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 413;

Sprite* LoadHeroSprite(const MiniString& heroName, const char* sheet, int columns, int rows) {
  MiniString name = heroName + sheet;
  return GameResources::Get()->LoadSprite(name.CStr(), columns, rows);
}

// Takes the pointer by reference to null the caller's field, so a null or already released sprite
// is simply skipped.
void ReleaseSprite(Sprite*& sprite) {
  if (sprite) sprite->Release();
  sprite = nullptr;
}

}  // namespace

Hero::Hero(const PropertyBlock& block) : GameObject(block), params_name("hero") {
  vital_status = VITAL_ACTIVE;
  draw_priority = 11000;
  status = HS_STAND;
  saved_status = 0;
  HeroList.PushBack(this);

  const MiniString& heroName = GetGameImpl()->hero_name;
  sprite_stand = LoadHeroSprite(heroName, "_ss", 4, 4);
  sprite_run = LoadHeroSprite(heroName, "_run", 4, 4);
  sprite_jump = LoadHeroSprite(heroName, "_jump", 4, 4);
  sprite_death = LoadHeroSprite(heroName, "_death", 4, 2);
  sprite_wings = GameResources::Get()->LoadFlipSprite("boy_winds", 4, 4);
  // SetCurrentSprite takes a reference of its own, so sprite_current and sprite_stand each owe one
  // release in the destructor.
  SetCurrentSprite(sprite_stand);
  dir = DIR_RIGHT;

  // The record outlives the hero: a later hero finds the same one with its kills and counters, and
  // the block can replace just the speed and the creation durations.
  params = HeroParamsTable::Find("hero");
  if (!params) params = HeroParamsTable::CreateDefault("hero");
  speed = kDefaultSpeed;
  ReadSpeedKey(block, "speed", kDefaultSpeed, &speed);
  params->speed = speed;
  ReadSpeedKey(block, "add_speed", kDefaultAddSpeed, &add_speed);
  ReadSpeedKey(block, "max_speed", kDefaultMaxSpeed, &max_speed);
  ReadFloatKey(block, "duration_rainbow_create", &params->duration_rainbow_create);
  ReadFloatKey(block, "add_duration_rainbow_create", &params->add_duration_rainbow_create);
  ReadFloatKey(block, "min_duration_rainbow_create", &params->min_duration_rainbow_create);
}

Hero::~Hero() {
  for (Hero** it = HeroList.begin(); it != HeroList.end(); ++it)
    if (*it == this) {
      HeroList.Erase(it);
      // The erase may invalidate the iterator, so the loop ends here.
      break;
    }
  ReleaseSprite(sprite_stand);
  ReleaseSprite(sprite_run);
  ReleaseSprite(sprite_jump);
  ReleaseSprite(sprite_death);
  ReleaseSprite(sprite_current);
  ReleaseSprite(sprite_wings);
}

// Contacts and ground are settled first, from where the last step left the hero; then the controls
// move it, and the camera's clamping has the final word on x and y. Without a graph nothing
// advances, not even the mode timers.
bool Hero::Update() {
  GameImpl* game = GetGameImpl();
  if (!game->graph) return false;
  UpdateModes();
  balls.centre_x = x;
  balls.centre_y = y;
  // Going right, or facing right while not going left: the step's own direction, not whether it moved.
  balls.Rotate(dir == DIR_RIGHT || (dir != DIR_LEFT && facing != DIR_LEFT));
  game->CheckLevelGoal(x, y);

  // Ends the protection given on revival, 4 seconds after StepState restarted state_time; the
  // invulnerable mode is ended by EndMode instead.
  if (invulnerable && mode != MODE_INVULNERABLE && GameClock - state_time > revive_invulnerability) {
    invulnerable = false;
    state_time = -1;
  }
  // May lift y onto an arc, so it runs before the ground test, which must see the corrected
  // height.
  Rainbow* standing = TouchContacts();

  Platform* platform = game->platform;
  // Has to precede the prev_y update below: IsFreeBelow compares prev_y with y to find a floor
  // crossed in a fast fall, and equal values would hide it. With no map the hero counts as
  // unsupported.
  free_below = platform ? IsFreeBelow(*platform, 0) : true;
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  // 32, not the tile height: the hero's feet stand on the 32-pixel grid whatever the map's cells.
  if (!free_below && dir != DIR_UP && status != HS_FLIGHT) y = std::trunc(y / 32) * 32;

  uint32_t bits = game->RequireUtil()->ReadControls();
  Throw(bits);
  if (throw_cooldown > 0) throw_cooldown -= FrameTime;

  // Uses the record's speed, not the hero's own speed field, so the reset in Hit applies from the
  // next step on.
  StepState(bits, standing, FrameStep * params->speed);
  // Must follow StepState in each update: it also advances jump_start_step, which HS_JUMP_START
  // waits for before the hero leaves the ground.
  Animate();

  UpdateCamera();
  SetSoundListener(x, y);
  // Measured after the camera has clamped the position, so a hero pushing against the level's edge
  // does not count as moving and draws no ghosts.
  moved = std::fabs(x - prev_x) > 0.1f || std::fabs(y - prev_y) > 0.1f;
  return true;
}

Rainbow* Hero::TouchContacts() {
  Rainbow* standing = nullptr;
  if (contacts.Empty() || IsDying()) return standing;
  for (GameObject* contact : contacts) {
    if (contact->go_type == GO_MONSTER) {
      // Hit refuses once the hero is dying, so two dangerous monsters touched together cost one
      // life.
      if (monsterDangerTest && monsterDangerTest(contact)) Hit();
      continue;
    }
    if (contact->go_type != GO_RAINBOW) continue;
    Rainbow* rainbow = static_cast<Rainbow*>(contact);
    float radius = rainbow->r;
    float dx = rainbow->x - x;
    float dy = rainbow->y - y;
    float distance2 = dx * dx + dy * dy;
    bool solid = rainbow->status == RAINBOW_CREATION || rainbow->status == RAINBOW_RUN;
    // Only a rainbow the hero can stand on breaks under it or carries it: a rising or flying hero passes
    // through, so it can jump off an arc and is never caught by a sleeping or falling one.
    if (!(radius * radius >= distance2 && solid && dir != DIR_UP && status != HS_FLIGHT)) continue;
    standing = rainbow;
    float height = rainbow->HeightAt(x, -4);
    // With a radius of 64, a distance below 32 breaks the arc. The -1 then keeps y unchanged,
    // though the rainbow is still returned as the one underfoot for this update.
    if (radius * 0.5f * radius * 0.5f > distance2) {
      rainbow->Hit();
      height = -1;
    }
    if (height > 0 && rainbow->y - radius - r < y && y < rainbow->y + r) y = height;
  }
  return standing;
}

void Hero::Throw(uint32_t bits) {
  if (!(bits & INPUT_FIRE) || throw_cooldown > 0 || IsDying()) return;
  float offset = kThrowReach;
  // Rising and falling give dir no side, so facing decides where the throw goes.
  if (dir == DIR_LEFT || ((dir == DIR_NONE || dir == DIR_UP || dir == DIR_DOWN) && facing == DIR_LEFT))
    offset = -kThrowReach;
  int side = offset <= 0 ? DIR_LEFT : DIR_RIGHT;
  float creation = params->RainbowCreateDuration();
  int count = params->RainbowsPerThrow();
  for (int i = 0; i < count; ++i) {
    float atX = x + static_cast<float>(i + 1) * offset;
    // The fifth argument grows by one creation time per rainbow: at 0.4 seconds, three rainbows
    // get 0, 0.4 and 0.8.
    Rainbow* rainbow = NewGameObject<Rainbow>(atX, y, side, this, static_cast<float>(i) * creation, creation);
    FinishCreatedObject(rainbow, GO_RAINBOW, 0, MiniString("rainbow"));
    // Only the first rainbow of a throw leaves what a cane put into the carried block.
    carried.SetFloat("x", atX / 32);
    // Positions in the block are in units of 32 pixels: a y of 96 is stored as 3.
    carried.SetFloat("y", y / 32);
    rainbow->carried = carried;
    carried.Clear();
    // UpdateModes turns these points into score popups at the next update and empties the list.
    if (mode == MODE_RAINBOW_POINTS) rainbow_points.PushBack(RainbowPoint{atX, y - 0.5f * rainbow->r});
  }
  throw_cooldown = kThrowCooldown;
}

// Starts the death; StepState then drops the hero to the ground, plays the death frames and
// revives it. From 3 lives the counter goes 2, 1, 0, and the fourth hit makes it -1, the value
// that ends the game. Shots, creation times and speed fall back to the defaults of HeroParams,
// while kills and item counters stay.
bool Hero::Hit() {
  if (IsDying() || invulnerable) return false;
  status = HS_DYING;
  GameImpl* game = GetGameImpl();
  if (game->hero_params) game->hero_params->life -= 1;
  params->rainbow_shot_count = 1;
  params->rainbow_shot_max = 3;
  params->duration_rainbow_create = 0.4f;
  params->add_duration_rainbow_create = 0.1f;
  params->min_duration_rainbow_create = 0.1f;
  params->speed = 1.5f;
  return true;
}

bool Hero::IsDying() { return status == HS_DYING || status == HS_DEATH; }

void Hero::OnKill(float killX, float killY) {
  // Counted first, so SpawnKillBonus receives a number that includes this kill.
  params->kills += 1;
  GetGameImpl()->SpawnKillBonus(params->kills, killX, killY);
}

bool Hero::SaveProperties(PropertyBlock& block) {
  GameObject::SaveProperties(block);
  // Taken from the record because Hit changes the speed there; the constructor reads the same key
  // back.
  block.SetFloat("speed", params->speed);
  return block.PairCount() > 0;
}

void Hero::UpdateCamera() {
  GameImpl* game = GetGameImpl();
  Display* display = game->RequireDisplay();
  Surface* screen = display->GetScreen();
  if (!screen) return;
  float width = static_cast<float>(screen->GetWidth());
  float height = static_cast<float>(screen->GetHeight());
  // Moves the hero itself, not just the view. This also bounds flight, whose steps make no wall
  // test.
  if (x < 16) x = 16;
  if (y < 0) y = 0;
  if (x > width - 16) x = width - 16;
  if (y > height - 48) y = height - 48;

  int W = static_cast<int>(screen->GetWidth());
  int H = static_cast<int>(screen->GetHeight());
  // Centres a 640 by 413 view on the hero, then shifts it back inside the level. In a large level,
  // a hero at (100, 100) starts with -220, -106, 420, 307 and ends with 0, 0, 640, 413.
  Rect view = {TruncToInt(x) - 320, TruncToInt(y) - 206, TruncToInt(x) + 320, TruncToInt(y) + 207};
  if (view.left < 0) view = {0, view.top, kViewWidth, view.bottom};
  if (view.top < 0) view = {view.left, 0, view.right, kViewHeight};
  if (view.right > W) view = {W - kViewWidth, view.top, W, view.bottom};
  if (view.bottom > H) view = {view.left, H - kViewHeight, view.right, H};
  // A level smaller than the view keeps it at its top-left: a negative view showed a black frame.
  if (view.left < 0) view.left = 0;
  if (view.top < 0) view.top = 0;
  display->SetViewRect(&view);
}

void Hero::SetCurrentSprite(Sprite* sprite) {
  if (sprite == sprite_current) return;
  // The new reference is taken before the old one is dropped. Null is accepted and leaves Draw
  // with nothing to show.
  if (sprite) sprite->AddRef();
  ReleaseSprite(sprite_current);
  sprite_current = sprite;
}

// Two fainter copies trail the hero opposite to dir: moving right with left at 100, they sit at 99
// and 98. The caller must have checked sprite_current.
void Hero::DrawGhosts(int32_t left, int32_t top) {
  if (!moved) return;
  int32_t dx = 0, dy = 0;
  if (dir == DIR_LEFT) dx = 1;
  if (dir == DIR_RIGHT) dx = -1;
  if (dir == DIR_UP) dy = 1;
  if (dir == DIR_DOWN) dy = -1;
  uint32_t shown = static_cast<uint32_t>(frame);
  sprite_current->DrawBlend(left + dx, top + dy, shown, 64);
  sprite_current->DrawBlend(left + 2 * dx, top + 2 * dy, shown, 32);
}

bool Hero::Draw() {
  if (!sprite_current) return false;
  int32_t left = TruncToInt(x - 32);
  int32_t top = TruncToInt(y - 32);
  uint32_t shown = static_cast<uint32_t>(frame);
  uint8_t alpha = static_cast<uint8_t>(blend_alpha);
  // Tested before flight and invulnerability, so a dying hero is drawn without blending, wings or
  // ghosts.
  if (IsDying()) {
    sprite_current->Draw(left, top, shown);
    return true;
  }
  if (status == HS_FLIGHT) {
    uint32_t wing = static_cast<uint32_t>(CycleFrame(4, 7, 10));
    int32_t offset = -44;
    // Facing left moves the wings to the other side and turns frames 4 to 7 into 12 to 15. They
    // are drawn before the body, which covers them where they overlap.
    if (dir == DIR_LEFT || (dir != DIR_RIGHT && facing != DIR_RIGHT)) {
      offset = 44;
      wing += 8;
    }
    if (invulnerable) {
      if (sprite_wings) sprite_wings->DrawBlend(left + offset, top + 9, wing, alpha);
      sprite_current->DrawBlend(left, top, shown, alpha);
    } else {
      if (sprite_wings) sprite_wings->Draw(left + offset, top + 9, wing);
      sprite_current->Draw(left, top, shown);
    }
    DrawGhosts(left, top);
    return true;
  }
  if (invulnerable) {
    sprite_current->DrawBlend(left, top, shown, alpha);
    DrawGhosts(left, top);
  } else {
    sprite_current->DrawAlphaMap(left, top, shown);
  }
  return true;
}

Hero* GetHero(int index) {
  if (index < 0 || static_cast<size_t>(index) >= HeroList.Size()) return nullptr;
  return HeroList[static_cast<size_t>(index)];
}

int GetHeroCount() { return static_cast<int>(HeroList.Size()); }

// Null is accepted and makes monsters harmless again, since TouchContacts checks the pointer
// before calling it.
void SetMonsterDangerTest(MonsterDangerTest test) { monsterDangerTest = test; }

GameObject* NewHero(const PropertyBlock& block, const ObjectType&) { return NewGameObject<Hero>(block); }

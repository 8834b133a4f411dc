// The boss bar and its list, the hits every boss shares, and each world's boss.
#include "base/qv/game/monsters/bosses.h"

#include <cmath>

#include "base/common/mini_string.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

// The list doesn't own its bars: each one is destroyed with its boss and takes itself out.
MiniVector<BossBar*> BossBarList;

namespace {

// The Draw methods turn a life into ten percent of the bar, so ten lives make exactly 100. Another
// value here needs another factor there.
constexpr int kBossLife = 10;
constexpr float kBossDeathTime = 2;
constexpr int kBarTop = 56;
constexpr uint8_t kBarAlpha = 196;
// A rainbow whose centre lies further than this above the boss's top passes over it.
constexpr float kRainbowReachAbove = 16;
// Without this pause, a rainbow touching the boss over several frames would take a life in each of
// them.
constexpr float kImmunityTime = 0.5f;
// Neither the necroarch's bombers nor the caramel boss's summons reach this count.
constexpr int kSummonLimit = 20;
constexpr uint32_t kFierballSubtype = 27;
// The piratic boss's claws reach only for heroes at least this far (squared: 196 pixels).
constexpr float kClawMinDistance2 = 38416;

// The repeated bear makes it twice as likely as the others. The count of entries must match the 6
// used to pick one in MonsterBossCaramel::Think.
const char* const kCaramelSummons[] = {"gum", "mm", "angel", "bear", "bear", "caramel"};

}  // namespace

// The bar is listed while its boss is still being built and GetOwner is still pure virtual, so the
// list must not be walked from a constructor. A picture that fails to load leaves a null surface,
// which Draw answers with false.
BossBar::BossBar() {
  bar_surface = GameResources::Get()->LoadSurface("boss_bar", false);
  BossBarList.PushBack(this);
}

// Erasing ends the walk at once because the entry pointer is no longer good afterwards. A bar not
// found, as after ClearAll, is no error.
BossBar::~BossBar() {
  for (BossBar** entry = BossBarList.begin(); entry != BossBarList.end(); ++entry)
    if (*entry == this) {
      BossBarList.Erase(entry);
      break;
    }
  if (bar_surface) bar_surface->Release();
}

// barPercent must be 0 to 100, as it is not limited here. At 70 percent a picture 200 wide shows
// 140 pixels of its upper half, then the last 60 of its lower half. With centred set, atX and atY
// are replaced by a place in the view.
bool BossBar::Draw(int atX, int atY, unsigned barPercent, bool centred) {
  if (!bar_surface) return false;
  GameImpl* game = GetGameImpl();
  Surface* screen = game->GetScreen();
  Display* display = game->GetDisplay();
  if (!screen || !display) return false;
  int width = static_cast<int>(bar_surface->GetWidth());
  int height = static_cast<int>(bar_surface->GetHeight());
  int filled = static_cast<int>(barPercent * static_cast<unsigned>(width) / 100);
  if (centred) {
    Rect view;
    display->GetViewRect(&view);
    // Signed: a bar wider than the view starts left of it and is clipped.
    atX = view.left + ((view.right - view.left) - width) / 2;
    atY = view.top + kBarTop;
  }
  Rect full{0, 0, filled, height / 2};
  // The empty part is taken from the same column where the full part stops, so the two halves join
  // without a shift.
  Rect empty{filled, height / 2, width, height};
  screen->BltBlend(atX, atY, bar_surface, &full, kBarAlpha, true);
  screen->BltBlend(atX + filled, atY, bar_surface, &empty, kBarAlpha, true);
  return true;
}

// With several bosses only the oldest listed bar is seen, and the next one takes its place when
// the first is destroyed.
void BossBar::DrawFirst() {
  if (BossBarList.Empty()) return;
  BossBar* first = BossBarList[0];
  first->Draw(0, 0, first->percent, true);
}

// Goes by vital_status, not by status: a boss that is still sinking counts as alive until it is
// marked VITAL_DEAD.
bool BossBar::AllBossesDead() {
  for (BossBar* bar : BossBarList) {
    GameObject* owner = bar->GetOwner();
    if (owner && owner->vital_status != VITAL_DEAD) return false;
  }
  return true;
}

// Only forgets the pointers. The bosses themselves are deleted elsewhere, and their destructors
// cope with an empty list.
void BossBar::ClearAll() { BossBarList.Clear(); }

// True only for the hit that takes the last life. Earlier hits cost a life, start the immunity and
// return false, and a boss that is immune or already dying loses nothing.
template <class Base>
bool Boss<Base>::Hit() {
  if (this->status == MONSTER_KILLED || this->status == MONSTER_FALL_OUT || this->IsImmune()) return false;
  this->life -= 1;
  if (this->life > 0) {
    this->immunity_timer = kImmunityTime;
    return false;
  }
  // A boss sinks out of the level instead of flying the death arc.
  percent = 0;
  this->status = MONSTER_FALL_OUT;
  return true;
}

// The result tells whether contacts were examined, not whether a life was lost: false means immune
// or touching nothing.
template <class Base>
bool Boss<Base>::CheckRainbowHits() {
  if (this->IsImmune() || this->contacts.Empty()) return false;
  for (GameObject* contact : this->contacts) {
    if (contact->go_type != GO_RAINBOW) continue;
    Rainbow* rainbow = static_cast<Rainbow*>(contact);
    // With y 300 and r 40 the limit is 244: a rainbow centred at 240 is passed over, one at 250
    // counts.
    if (this->y - this->r - kRainbowReachAbove > rainbow->y) continue;
    float dx = rainbow->x - this->x;
    float dy = rainbow->y - this->y;
    // A growing rainbow hurts when the boss's centre lies inside its radius. The walk goes on
    // afterwards, and Hit itself refuses a second loss during the immunity.
    if (rainbow->status == RAINBOW_CREATION && dx * dx + dy * dy < rainbow->r * rainbow->r) {
      // A growing rainbow costs a life but earns nobody a kill.
      Hit();
      continue;
    }
    // Only a rainbow coming down from above the boss's centre counts. Its owner is credited at
    // each such fall, not just at the last life, and marking it RAINBOW_SPENT keeps it from
    // counting again in the next frame.
    if (rainbow->status == RAINBOW_DESTROY && rainbow->y < this->y) {
      this->CreditKill(rainbow);
      rainbow->status = RAINBOW_SPENT;
      Hit();
      return true;
    }
  }
  return true;
}

// The bodies of Hit and CheckRainbowHits are in this source file only, so every base that a boss
// is built on has to be instantiated here, or linking fails.
template class Boss<Monster>;
template class Boss<MonsterSpider>;

MonsterBossSpider::MonsterBossSpider(const PropertyBlock& block, const char* sheet)
    : Boss<Monster>(block, (MiniString(sheet) + "_move").CStr(), false) {
  if (sprite) {
    // Two by two gives the four frames that Draw runs through. Half a frame's width becomes the
    // radius, which CheckRainbowHits uses to find the boss's top.
    sprite->SetGrid(2, 2);
    r = static_cast<float>(sprite->GetFrameWidth()) / 2;
  }
  dead_sheet = LoadSheet((MiniString(sheet) + "_dead").CStr(), 1, 1, false);
  life = kBossLife;
  death_time = death_timer = kBossDeathTime;
  speed = 1.4f;
}

MonsterBossSpider::~MonsterBossSpider() { ReleaseSheet(dead_sheet); }

bool MonsterBossSpider::Think() {
  // It floats: no ground test.
  float f = FrameStep * speed * (1 + static_cast<float>(RandomBelow(10)) * 0.1f);
  Hero* hero = GetHero(0);
  // Within 100 pixels of the hero the direction is kept, so the boss glides past him instead of
  // turning back and forth above him.
  if (hero && FastAbs(hero->x - x) > 100) dir = hero->x < x ? DIR_LEFT : DIR_RIGHT;
  if (dir == DIR_LEFT)
    x -= 0.4f * f;
  else if (dir == DIR_RIGHT)
    x += 0.4f * f;
  // The cosine of the clock changes sign regularly, so the boss bobs around its height. The random
  // factor in f makes the path uneven.
  if (dir == DIR_LEFT || dir == DIR_RIGHT) y += f * std::cos(GameClock);
  return true;
}

// Besides drawing, this keeps the bar up to date from the lives left. A return before the end
// leaves percent as it was.
bool MonsterBossSpider::Draw() {
  if (!sprite) return false;
  int px = TruncToInt(x - static_cast<float>(sprite->GetFrameWidth()) / 2);
  int py = TruncToInt(y - static_cast<float>(sprite->GetFrameHeight()) / 2);
  // A dying boss is shown in grey, while one with no direction yet shows the same picture in
  // colour.
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) {
    if (dead_sheet) dead_sheet->DrawGray(px, py, 0);
  } else if (dir == DIR_NONE) {
    if (!dead_sheet) return false;
    dead_sheet->Draw(px, py, 0);
  } else if (dir == DIR_LEFT || dir == DIR_RIGHT) {
    frame = PingPongFrame(0, 3, anim_speed);
    if (immunity_timer > 0)
      sprite->DrawGray(px, py, static_cast<uint32_t>(frame));
    else
      sprite->Draw(px, py, static_cast<uint32_t>(frame));
  }
  percent = static_cast<unsigned>(life * 10);
  return true;
}

// Each side draws its own time between 2 and 5, so the left and right shots are not in step.
MonsterNecroarch::MonsterNecroarch(const PropertyBlock& block)
    : MonsterBossSpider(block, "boss"),
      left_shot_moment(2 + 3 * RandomFraction(), 0),
      right_shot_moment(2 + 3 * RandomFraction(), 0),
      bomber_moment(15, 0) {
  fire_sheet = LoadSheet("fire", 4, 2, false);
  SetSound(20 + 20 * RandomFraction(), "boss", "egypt");
}

MonsterNecroarch::~MonsterNecroarch() { ReleaseSheet(fire_sheet); }

bool MonsterNecroarch::Think() {
  // A dying boss neither shoots, sends bombers nor moves. The test has to come before the moments
  // are asked.
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) return true;
  if (left_shot_moment.Fires())
    SpawnMonster<MonsterFierball>(kFierballSubtype, "fierball", x - 48, y + 28, DIR_LEFT, "fierball");
  if (right_shot_moment.Fires())
    SpawnMonster<MonsterFierball>(kFierballSubtype, "fierball", x + 48, y + 28, DIR_RIGHT, "fierball");
  // The count goes up only when the moment fires, and 19 is the last value below the limit, so at
  // most 19 bombers appear however long the fight lasts.
  if (bomber_moment.Fires() && ++bomber_count < kSummonLimit) {
    // From an empty block (the class brings its metal sheet), put in place afterwards: its start_x stays 0.
    if (GameObject* bomber = CreateObject("bomber_met", PropertyBlock(MiniString("bomber_met\n")))) {
      bomber->x = x;
      bomber->y = y - 64;
    }
  }
  return MonsterBossSpider::Think();
}

bool MonsterNecroarch::Draw() {
  // The fire is drawn before the boss, which therefore covers it where they overlap. Its sheet of
  // four by two holds the frames 0 to 7.
  if (fire_sheet && status != MONSTER_KILLED && status != MONSTER_FALL_OUT)
    fire_sheet->Draw(TruncToInt(x - 32), TruncToInt(y), static_cast<uint32_t>(CycleFrame(0, 7, anim_speed)));
  return MonsterBossSpider::Draw();
}

MonsterBossCaramel::MonsterBossCaramel(const PropertyBlock& block)
    : MonsterBossSpider(block, "boss"), summon_moment(10 + 5 * RandomFraction(), 0) {
  anim_speed = 6;
  SetSound(20 + 20 * RandomFraction(), "boss", "caramel");
}

bool MonsterBossCaramel::Think() {
  // The count goes up with each firing, even if nothing is made, and ends the summoning after 19.
  if (summon_moment.Fires() && ++summon_count < kSummonLimit) {
    const char* name = kCaramelSummons[RandomBelow(6)];
    // An object's block gives its place in cells of 32 pixels, so a boss at x 320 writes
    // x=10.000000 and the summoned monster appears where the boss is.
    MiniString text = StringFormat("%s\nx=%f\ny=%f\n", name, static_cast<double>(x / 32), static_cast<double>(y / 32));
    // An unregistered name makes nothing.
    CreateObject(name, PropertyBlock(text));
  }
  return MonsterBossSpider::Think();
}

MonsterBossPiratic::MonsterBossPiratic(const PropertyBlock& block) : Boss<MonsterSpider>(block, "boss_jump") {
  // Not mirrored: the same frames are drawn both ways.
  ReplaceSheet("boss_jump", 2, 2, false);
  dead_sheet = LoadSheet("boss_death", 1, 1, false);
  claw_sheet = LoadSheet("boss_claw", 1, 2, true);
  tile_sheet = LoadSheet("boss_tile", 1, 2, true);
  // Think needs these widths for the reach of the claws. Without a sheet they stay 0, and the
  // claws then add nothing to the reach.
  if (claw_sheet) claw_width = static_cast<int>(claw_sheet->GetFrameWidth());
  if (tile_sheet) tile_width = static_cast<int>(tile_sheet->GetFrameWidth());
  life = kBossLife;
  death_time = death_timer = kBossDeathTime;
  speed = 0.8f;
  jump_range = 400;
  SetSound(20 + 20 * RandomFraction(), "boss", "piratic");
}

MonsterBossPiratic::~MonsterBossPiratic() {
  ReleaseSheet(dead_sheet);
  ReleaseSheet(claw_sheet);
  ReleaseSheet(tile_sheet);
}

// Hurts heroes in reach, decides for each side whether its claw grows or shrinks, moves the chains
// at fixed steps and leaves the walking and jumping to MonsterSpider.
bool MonsterBossPiratic::Think() {
  // Renewed at every call, before MonsterSpider::Think runs, so the aggression does not run out.
  aggressive = true;
  aggression_timer = aggressive_time + static_cast<float>(RandomBelow(10));
  // With tiles 16 wide and a claw 32 wide, the four links at the start reach 96 pixels to the left
  // of the centre.
  float leftReach = static_cast<float>(left_links * tile_width + claw_width);
  float rightReach = static_cast<float>(right_links * tile_width + claw_width);
  // -1 stands for no hero seen on that side, since a real distance is never negative.
  float leftSeen = -1, rightSeen = -1;
  for (int i = 0; i < GetHeroCount(); ++i) {
    Hero* hero = GetHero(i);
    if (!hero) continue;
    // Comes before the distance test below, so a hero close to the boss is still hurt although he
    // does not draw the claws.
    if (FastAbs(hero->y - y) < 32 && x - leftReach < hero->x && hero->x < x + rightReach) hero->Hit();
    float dx = hero->x - x;
    float dy = hero->y - y;
    // Both directions count: 190 across and 50 down make 38600 and the hero is seen, while 190
    // across at the same height makes 36100 and he is ignored.
    if (dx * dx + dy * dy < kClawMinDistance2) continue;
    float distance = FastAbs(dx);
    if (hero->x < x && (leftSeen < 0 || distance < leftSeen)) leftSeen = distance;
    if (hero->x > x && (rightSeen < 0 || distance < rightSeen)) rightSeen = distance;
  }
  // A little more than the longest chain could reach: ten links of 16, a claw of 32 and 64 more
  // make 256. A side whose nearest hero is further, or that has none, draws its claw back.
  float farthest = static_cast<float>(max_links * tile_width + claw_width + 64);
  left_command = leftSeen >= 0 && leftSeen <= farthest ? CLAW_GROW : CLAW_SHRINK;
  right_command = rightSeen >= 0 && rightSeen <= farthest ? CLAW_GROW : CLAW_SHRINK;
  link_timer -= FrameTime;
  if (link_timer < 0) {
    // The links stay between 0 and max_links - 1. Growing from 4 to 9 takes five steps of 0.2 s,
    // about one second. The commands are worked out anew at each call, so only the latest one
    // counts at a step.
    auto follow = [this](int& links, int command) {
      if (command == CLAW_SHRINK && links > 0) links -= 1;
      if (command == CLAW_GROW && links < max_links - 1) links += 1;
    };
    follow(left_links, left_command);
    follow(right_links, right_command);
    link_timer = 0.2f;
  }
  return MonsterSpider::Think();
}

// Holds the first frame and does not move the boss. When the death time is over the object is
// queued for removal rather than deleted here, in its own method.
void MonsterBossPiratic::UpdateDeath() {
  frame = 0;
  death_timer -= FrameTime;
  if (death_timer < 0) QueueRemoval(this);
}

bool MonsterBossPiratic::Draw() {
  if (!sprite || !claw_sheet || !tile_sheet) return false;
  float bw = static_cast<float>(sprite->GetFrameWidth());
  float bh = static_cast<float>(sprite->GetFrameHeight());
  float ch = static_cast<float>(claw_sheet->GetFrameHeight());
  int cw = static_cast<int>(claw_sheet->GetFrameWidth());
  int tw = static_cast<int>(tile_sheet->GetFrameWidth());
  float th = static_cast<float>(tile_sheet->GetFrameHeight());
  int bodyX = TruncToInt(x - bw / 2);
  int bodyY = TruncToInt(y - bh / 2);
  // The claws move out by one tile width per link, so the picture follows the same link counts
  // that Think uses for the hits.
  int clawLeft = TruncToInt(x - bw - static_cast<float>(tw * left_links));
  int clawRight = TruncToInt(x + bw / 2 + static_cast<float>(tw * right_links));
  int clawY = TruncToInt(y - ch / 2 + 4);
  // Only the grey body is drawn, without claws and chains. percent is not refreshed on this path
  // and keeps the 0 that Hit gave it.
  if (status == MONSTER_KILLED || status == MONSTER_FALL_OUT) {
    if (dead_sheet) dead_sheet->DrawGray(bodyX, bodyY, 0);
    return true;
  }
  if (dir == DIR_NONE) {
    if (!dead_sheet) return false;
    dead_sheet->Draw(bodyX, bodyY, 0);
  } else if (dir == DIR_LEFT || dir == DIR_RIGHT) {
    frame = PingPongFrame(0, 3, anim_speed);
    // Grey shows the player that a hit would have no effect now.
    if (IsImmune())
      sprite->DrawGray(bodyX, bodyY, static_cast<uint32_t>(frame));
    else
      sprite->Draw(bodyX, bodyY, static_cast<uint32_t>(frame));
  }
  int chainY = TruncToInt(y - th / 2 + 4);
  // The left chain begins at the inner edge of the claw and runs one tile width per link towards
  // the body. Frame 0 of the tile and claw sheets is for the left side, frame 1 for the right.
  for (int i = 0; i < left_links; ++i) tile_sheet->Draw(clawLeft + cw + tw * i, chainY, 0);
  // The right chain starts one link further out, as it always has.
  for (int i = 0; i < right_links; ++i) tile_sheet->Draw(clawRight - cw - tw * (i - 1), chainY, 1);
  // Drawn after the chains, so that a claw covers the link it touches.
  claw_sheet->Draw(clawLeft, clawY, 0);
  claw_sheet->Draw(clawRight, clawY, 1);
  percent = static_cast<unsigned>(life * 10);
  return true;
}

// The name leads to the sheets boss_spider_move and boss_spider_dead. The sound is set here and
// not in the constructor, because the necroarch and the caramel boss share that constructor and
// set their own.
GameObject* NewMonsterBossSpider(const PropertyBlock& block, const ObjectType&) {
  MonsterBossSpider* boss = NewGameObject<MonsterBossSpider>(block, "boss_spider");
  boss->SetSound(15 + 5 * RandomFraction(), "spider_boss", "insect");
  return boss;
}

GameObject* NewMonsterBossPiratic(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<MonsterBossPiratic>(block);
}

// Takes no sheet name, since the class itself passes "boss" to its base. The object type is not
// used by any of these four makers.
GameObject* NewMonsterNecroarch(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<MonsterNecroarch>(block);
}

// Uses the same sheet names as the necroarch, boss_move and boss_dead.
GameObject* NewMonsterBossCaramel(const PropertyBlock& block, const ObjectType&) {
  return NewGameObject<MonsterBossCaramel>(block);
}

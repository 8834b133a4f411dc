// The moves of the search for replays.
#include "tools/replay/replay_moves.h"

#include <algorithm>

#include "base/platform/key_state.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/object_manager.h"

namespace {

constexpr int kLeft = platform::VK_LEFT;
constexpr int kRight = platform::VK_RIGHT;
constexpr int kUp = platform::VK_UP;
constexpr int kFire = platform::VK_SPACE;
constexpr int kSettleLimit = 360;

}  // namespace

void Player::Hold(std::vector<int> keys) {
  for (int key : held)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) Send(key, false);
  for (int key : keys)
    if (std::find(held.begin(), held.end(), key) == held.end()) Send(key, true);
  held = keys;
}

void Player::Send(int key, bool down) {
  stage.Key(key, down);
  replay.keys.push_back(ReplayKey{stage.pass + 1, key, down});
}

bool Player::Dead() {
  // Past the goal the level goes, hero and all.
  if (stage.GoalReached()) return false;
  Hero* hero = stage.TheHero();
  // A life may go (the hero comes back where it fell), but never the last one.
  return stage.Lives() < 1 || !hero || stage.GameOver();
}

bool Player::Standing() {
  Hero* hero = stage.TheHero();
  if (!hero) return false;
  // A flying hero hangs where it is until a key moves it.
  if (hero->status == HS_FLIGHT) return true;
  return (hero->status == HS_STAND || hero->status == HS_WALK) && !hero->free_below;
}

// Passes with the keys held; false as soon as the hero dies or the goal is reached.
bool Player::Run(int passes) {
  for (int i = 0; i < passes; ++i) {
    stage.Pass(pictures);
    if (Dead() || stage.GoalReached()) return false;
  }
  return true;
}

// No key held until the hero stands still for a few passes.
bool Player::Settle() {
  Hold({});
  int still = 0;
  for (int i = 0; i < kSettleLimit && still < 3; ++i) {
    if (!Run(1)) return false;
    still = Standing() ? still + 1 : 0;
  }
  return still >= 3;
}

Rainbow* Player::NewestRainbow(uint32_t owner) {
  for (int i = static_cast<int>(RainbowList.Size()) - 1; i >= 0; --i)
    if (RainbowList[i]->owner_id == owner) return RainbowList[i];
  return nullptr;
}

Outcome Player::Play(const Move& move) {
  Outcome out;
  Hero* hero = stage.TheHero();
  if (!hero) return out;
  const int along = move.dir < 0 ? kLeft : kRight, against = move.dir < 0 ? kRight : kLeft;
  bool alive = true;
  // For a throw in waiting, walk is the wait.
  if (move.walk > 0 && move.kind != kWaitThrow) {
    Hold({along});
    alive = Run(move.walk);
  }
  auto jump = [&](int upPasses) {
    std::vector<int> steerKeys;
    if (move.steer > 0) steerKeys = {along};
    if (move.steer < 0) steerKeys = {against};
    std::vector<int> rise = steerKeys;
    rise.push_back(kUp);
    Hold(rise);
    bool ok = Run(upPasses);
    Hold(steerKeys);
    if (ok && move.steerPasses > 0) ok = Run(move.steerPasses);
    // Steering on until the hero stands again.
    for (int i = 0; ok && move.steerPasses == 0 && i < kSettleLimit && !(Standing() && i > 4); ++i) ok = Run(1);
    return ok;
  };
  if (alive) switch (move.kind) {
      case kWalk:
        break;
      case kWaitThrow:
        // Facing dir, standing for walk passes, then throws a few rainbows in a row: for monsters that come.
        Hold({along});
        alive = Run(1);
        Hold({});
        alive = alive && Run(move.walk);
        for (int i = 0; alive && i < move.up; ++i) {
          Hold({kFire});
          alive = Run(1);
          Hold({});
          alive = alive && Run(32);
        }
        break;
      case kJump:
        alive = jump(move.up);
        break;
      case kThrow:
      case kRainbowJump:
      case kRainbowCross: {
        if (move.walk == 0) {
          Hold({along});
          alive = Run(1);
        }
        Hold({kFire});
        alive = alive && Run(1);
        Rainbow* rainbow = NewestRainbow(hero->go_id);
        Hold({});
        alive = alive && Run(30);
        if (!alive || move.kind == kThrow || !rainbow) break;
        const uint32_t rainbowId = rainbow->go_id;
        // Onto the arc and along it to the point the jump starts from (its top, or a little before or after).
        Hold({along});
        bool atJump = false;
        for (int i = 0; alive && i < 200 && !atJump; ++i) {
          alive = Run(1);
          if (!alive) break;
          GameObject* arc = FindObjectById(rainbowId);
          if (move.kind == kRainbowCross) {
            if (i > 20 && Standing()) break;
            continue;
          }
          if (!arc) break;
          float past = (hero->x - arc->x) * static_cast<float>(move.dir);
          atJump = hero->status == HS_ON_RAINBOW && past >= static_cast<float>(move.at);
          if (i > 80 && hero->status != HS_ON_RAINBOW) break;
        }
        if (alive && move.kind == kRainbowJump) {
          if (!atJump) return out;
          alive = jump(move.up);
        }
        break;
      }
    }
  if (alive) alive = Settle();
  out.goal = stage.GoalReached();
  out.valid = (alive && Standing()) || (out.goal && !Dead());
  hero = stage.TheHero();
  out.x = hero ? hero->x : 0;
  out.y = hero ? hero->y : 0;
  out.kills = stage.Kills();
  out.bonuses = stage.BonusesTaken();
  out.boss = stage.BossPercent();
  out.lives = stage.Lives();
  out.pass = stage.pass;
  return out;
}

std::vector<Move> Moves() {
  std::vector<Move> moves;
  const int walks[] = {0, 6, 12, 20, 30, 42, 56, 72, 90, 110, 135, 165, 200};
  for (int dir : {-1, 1})
    for (int walk : walks) {
      Move move;
      move.dir = dir;
      move.walk = walk;
      if (walk > 0) {
        move.kind = kWalk;
        moves.push_back(move);
      }
      move.kind = kJump;
      for (int up : {1, 60})
        for (int steer : {1, 0, -1})
          for (int steerPasses : {0, 12}) {
            if (steer == 0 && steerPasses) continue;
            move.up = up;
            move.steer = steer;
            move.steerPasses = steerPasses;
            moves.push_back(move);
          }
      move.kind = kThrow;
      moves.push_back(move);
      if (walk <= 165) {
        move.kind = kWaitThrow;
        for (int throws : {1, 3, 6}) {
          move.up = throws;
          moves.push_back(move);
        }
      }
      move.kind = kRainbowCross;
      moves.push_back(move);
      move.kind = kRainbowJump;
      for (int up : {1, 60})
        for (int steer : {1, 0, -1})
          for (int at : {-40, -16, 0, 24}) {
            move.up = up;
            move.steer = steer;
            move.steerPasses = 0;
            move.at = at;
            moves.push_back(move);
          }
    }
  return moves;
}

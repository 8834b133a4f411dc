// The hero's state step under the controls (walking, jumps, falls, arcs, flight, dying) and its animation.
#include "base/framework/fast_math.h"
#include "base/framework/util.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"

namespace {

// A jump rises to this, or to twice this when Up is still held past kHeldAfter pixels.
constexpr float kJumpLimit = 64;
constexpr float kHeldAfter = 48;

}  // namespace

// Only TILE_IMPASSABLE blocks. IsFreeBelow takes any type but TILE_FREE as ground, so the other
// solid tiles carry the hero yet let it pass sideways and upwards.
bool Hero::IsWall(float px, float py) const {
  const Platform* platform = GetGameImpl()->platform;
  if (!platform) return false;
  int col = TruncToInt(px / static_cast<float>(platform->tile_width));
  int row = TruncToInt(py / static_cast<float>(platform->tile_height));
  return platform->LandTypeAt(col, row) == TILE_IMPASSABLE;
}

// Probes 16 pixels ahead before moving: with 32-pixel cells and a wall in column 2, x 112 probes
// 96, column 3, and steps; x 111 probes 95 and the whole step is refused.
void Hero::StepLeft(float amount) {
  if (!IsWall(x - 16, y)) x -= amount;
}

void Hero::StepRight(float amount) {
  if (!IsWall(x + 16, y)) x += amount;
}

// Walking on the ground and along a rainbow: each held direction steps and turns the hero that way.
void Hero::WalkBy(bool left, bool right, float step) {
  if (left) {
    StepLeft(step);
    dir = DIR_LEFT;
    facing = DIR_LEFT;
  }
  // Not an else: with both directions held in the open the steps cancel and the hero ends up
  // facing right.
  if (right) {
    StepRight(step);
    dir = DIR_RIGHT;
    facing = DIR_RIGHT;
  }
}

void Hero::StartJump(bool drift) {
  status = HS_JUMP_START;
  jump_drift = drift;
  // -1 tells Animate to begin the crouch.
  jump_start_step = -1;
  dir = DIR_UP;
}

// Runs one state's branch per update; a status set here is acted on in the next one. Both standing
// and free_below were found before this step moved the hero.
void Hero::StepState(uint32_t bits, Rainbow* standing, float step) {
  bool left = bits & INPUT_LEFT;
  bool right = bits & INPUT_RIGHT;
  bool up = bits & INPUT_UP;
  bool down = bits & INPUT_DOWN;
  switch (status) {
    case HS_STAND:
      // Up together with a direction goes through HS_WALK instead, which starts a drifting jump
      // one update later.
      if (up && !left && !right) {
        StartJump(false);
      } else if (standing) {
        status = HS_ON_RAINBOW;
      } else {
        if (bits) status = HS_WALK;
        if (free_below) {
          status = HS_FALL;
          dir = DIR_DOWN;
        }
      }
      break;
    case HS_WALK:
      // The arc is tested before the ground: the tiles under a bridge are usually free, and the
      // other order would drop the hero through it.
      if (standing) {
        status = HS_ON_RAINBOW;
      } else if (free_below) {
        status = HS_FALL;
        dir = DIR_DOWN;
      } else if (!bits) {
        status = HS_STAND;
      } else {
        WalkBy(left, right, step);
        if (up) StartJump(true);
      }
      break;
    case HS_JUMP_START:
      jump_height = 0;
      rising = true;
      jump_factor = 1.0f;
      dir = DIR_UP;
      // Animate moves the counter from -1 to 0, 1 and 2 over three updates, so the rise is entered
      // on the third update after StartJump.
      if (jump_start_step > 1) {
        status = HS_RISE;
        jump_count += 1;
      }
      break;
    case HS_RISE:
      // Once set, the factor stays for this jump: the limit goes from 64 to 128 pixels even if Up
      // is released later.
      if (jump_height > kHeldAfter && up) jump_factor = 2.0f;
      if (jump_height >= kJumpLimit * jump_factor) rising = false;
      // Landing is tested only on the way down, because at take-off the ground is still underfoot.
      if (!rising) {
        if (!free_below) {
          status = HS_STAND;
          dir = facing;
          break;
        }
        // Coming down onto an arc breaks it; only walking onto one keeps it as a bridge.
        if (standing) {
          standing->Hit();
          break;
        }
      }
      if (rising) {
        if (down) {
          // Down cuts the rise short; if nothing is below, HS_STAND becomes HS_FALL in the next
          // update.
          status = HS_STAND;
          dir = facing;
          break;
        }
        if (IsWall(x, y - 32))
          rising = false;
        else
          y -= step;
        jump_height += step;
        dir = DIR_UP;
      } else {
        y += step;
        jump_height -= step;
        dir = DIR_DOWN;
        if (left) {
          StepLeft(0.5f * step);
          facing = DIR_LEFT;
        }
        if (right) {
          StepRight(0.5f * step);
          facing = DIR_RIGHT;
        }
      }
      if (jump_drift) {
        // Adds to the steering of the descent: holding the facing direction gives two half steps,
        // a full one.
        if (facing == DIR_LEFT) StepLeft(0.5f * step);
        if (facing == DIR_RIGHT) StepRight(0.5f * step);
      }
      break;
    case HS_FALL:
      if (standing) {
        standing->Hit();
      } else if (free_below) {
        y += 2 * step;
        if (left) {
          x -= 0.5f * step;
          facing = DIR_LEFT;
        }
        if (right) {
          x += 0.5f * step;
          facing = DIR_RIGHT;
        }
      } else {
        status = HS_WALK;
        dir = facing;
      }
      break;
    case HS_ON_RAINBOW:
      if (up) {
        StartJump(left || right);
        if (standing) standing->PushOut(&x, &y, 4);
      } else if (!standing) {
        // Off the arc, HS_WALK decides in the next update between ground and a fall.
        status = HS_WALK;
      } else {
        WalkBy(left, right, step);
      }
      break;
    case HS_FLIGHT:
      if (left) {
        x -= step;
        dir = DIR_LEFT;
      }
      if (right) {
        x += step;
        facing = DIR_RIGHT;
        dir = DIR_RIGHT;
      }
      if (up) y -= step;
      if (down) y += step;
      break;
    case HS_DYING:
      if (free_below) {
        dir = DIR_DOWN;
        y += step;
      } else {
        status = HS_DEATH;
        dir = DIR_NONE;
        frame = 0;
        // Restarted at landing, so the death delay and its frames do not include the drop.
        state_time = GameClock;
      }
      break;
    case HS_DEATH:
      if (GameClock - state_time > death_delay) {
        GameImpl* game = GetGameImpl();
        if (game->hero_params && game->hero_params->life < 0) game->GameOver();
        dir = facing;
        // Protects the revived hero; the clock restarted below lets Update end this after
        // revive_invulnerability seconds.
        invulnerable = true;
        status = HS_WALK;
        state_time = GameClock;
      } else {
        // Eight frames share the delay: with 1 second, 0.5 seconds in gives frame 4.
        frame = TruncToInt((GameClock - state_time) / (death_delay * 0.125f));
      }
      break;
    default:
      break;
  }
}

// dir picks the sheet and status refines it. For DIR_NONE the frame is left as StepState set it.
void Hero::Animate() {
  bool standingStill = status == HS_STAND;
  switch (dir) {
    case DIR_NONE:
      SetCurrentSprite(sprite_death);
      break;
    case DIR_LEFT:
      SetCurrentSprite(standingStill ? sprite_stand : sprite_run);
      frame = standingStill ? PingPongFrame(0, 3, 5) : CycleFrame(0, 7, 10);
      break;
    case DIR_RIGHT:
      SetCurrentSprite(standingStill ? sprite_stand : sprite_run);
      frame = standingStill ? PingPongFrame(4, 7, 5) : CycleFrame(8, 15, 10);
      break;
    case DIR_UP:
      SetCurrentSprite(sprite_jump);
      if (status == HS_JUMP_START) {
        // The crouch: frames 0, 0, 1 (4, 4, 5 facing right), one per step.
        if (jump_start_step < 0) {
          jump_start_step = 0;
          frame = facing == DIR_RIGHT ? 4 : 0;
        } else {
          // Adds the counter before advancing it, so the frame grows by 0, then by 1.
          frame += jump_start_step;
          jump_start_step += 1;
        }
      } else {
        frame = (jump_height <= 32 ? 2 : 3) + (facing == DIR_RIGHT ? 4 : 0);
      }
      break;
    case DIR_DOWN:
      SetCurrentSprite(sprite_jump);
      // Facing right uses frames 12 to 15, facing left 8 to 11.
      frame = CycleFrame(12, 15, 10) - (facing == DIR_LEFT ? 4 : 0);
      break;
    default:
      SetCurrentSprite(nullptr);
      break;
  }
  // Comes last to override whatever the switch chose, since flight can keep any earlier dir.
  if (status == HS_FLIGHT) {
    SetCurrentSprite(sprite_jump);
    frame = CycleFrame(12, 15, 10) - (facing == DIR_LEFT || dir == DIR_LEFT ? 4 : 0);
  }
}

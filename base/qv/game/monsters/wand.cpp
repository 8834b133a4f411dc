// The wand's motion, its own hero test, its rainbow test for the collision tables and its shaft drawn tile by tile.
#include "base/qv/game/monsters/wand.h"

#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/rect.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/collisions.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"

namespace {

// How far beside the rectangle a hero is still hurt.
constexpr int kHeroReach = 30;
// The base's part of the shaft that never hurts.
constexpr float kBaseWidth = 26;
constexpr float kMaxLength = Platform::kMaxMapCells * 32.0f;

}  // namespace

Wand::Wand(const PropertyBlock& block, int wType)
    : Monster(block, "wand_end", true),
      w_type(wType),
      turn_moment(10 + 10 * RandomFraction(), 0),
      pause_moment(3 + 5 * RandomFraction(), 0) {
  tile_sheet = LoadSheet("wand_tile", 4, 4, true);
  keep_on_screen = false;
  r = 1;
  draw_priority = 9000;
  speed = 0.5f + 1.5f * RandomFraction();
  anim_speed = 4;
  ReadIntKey(block, "w_type", &w_type);
  // Only 0 extends left; every other value is a right wand, in its motion, its hit box and its picture alike.
  if (w_type != 0) w_type = 1;
  // The lengths become int pixels and a count of shaft tiles: held to the widest level.
  ReadFloatKeyWithin(block, "len", -kMaxLength, kMaxLength, &len);
  ReadFloatKeyWithin(block, "max_len", -kMaxLength, kMaxLength, &max_len);
  dir = w_type == 0 ? DIR_LEFT : DIR_RIGHT;
}

Wand::~Wand() { ReleaseSheet(tile_sheet); }

bool Wand::SaveProperties(PropertyBlock& block) {
  // The same three keys the constructor reads, so a loaded wand has its side and length back.
  block.SetUInt("w_type", static_cast<uint32_t>(w_type));
  block.SetFloat("len", len);
  block.SetFloat("max_len", max_len);
  return Monster::SaveProperties(block);
}

bool Wand::CheckRainbowHits() {
  if (!tile_sheet) return false;
  nearest_hero = 1000000;
  for (int i = 0; i < GetHeroCount(); ++i) {
    Hero* hero = GetHero(i);
    if (!hero) continue;
    float distance = FastAbs(x - hero->x) + FastAbs(y - hero->y);
    if (distance < nearest_hero) nearest_hero = distance;
    int hx = TruncToInt(hero->x);
    int hy = TruncToInt(hero->y);
    // Its own status is not looked at: a dying wand still hurts.
    if (!HitBoxEmpty() && hx + kHeroReach >= hit_left && hit_right >= hx - kHeroReach && hy + kHeroReach >= hit_top &&
        hit_bottom >= hy - kHeroReach)
      hero->Hit();
  }
  if (contacts.Empty()) return false;
  for (GameObject* contact : contacts)
    if (contact->go_type == GO_RAINBOW && contact->status == RAINBOW_CREATION) Hit();
  return true;
}

bool Wand::Think() {
  if (IsImmune()) return true;
  if (2 * max_len >= nearest_hero) {
    pause_timer -= FrameTime;
    if (pause_timer > 0) return true;
    if (pause_moment.Fires()) pause_timer = 1 + RandomFraction();
    if (dir == DIR_LEFT) {
      if (turn_moment.Fires()) dir = DIR_RIGHT;
      len -= FrameStep * speed;
      if (len < 0) {
        len = 0;
        dir = DIR_RIGHT;
      }
    } else if (dir == DIR_RIGHT) {
      if (turn_moment.Fires()) dir = DIR_LEFT;
      len += FrameStep * speed;
      if (len > max_len) {
        len = max_len;
        dir = DIR_LEFT;
      }
    }
    int height = static_cast<int>(tile_sheet->GetFrameHeight());
    if (w_type == 1) {
      hit_left = TruncToInt(x + kBaseWidth);
      hit_right = TruncToInt(x + len);
    } else {
      hit_left = TruncToInt(x - len);
      hit_right = TruncToInt(x - kBaseWidth);
    }
    hit_top = TruncToInt(y);
    hit_bottom = TruncToInt(y + static_cast<float>(height));
  } else {
    len -= FrameStep * speed;
    if (len < 0) len = 0;
  }
  return true;
}

void Wand::DrawTile(int atX, int atY, bool gray) {
  if (gray)
    tile_sheet->DrawGray(atX, atY, static_cast<uint32_t>(frame));
  else
    tile_sheet->Draw(atX, atY, static_cast<uint32_t>(frame));
}

void Wand::DrawClipped(int atX, int atY, int fromColumn, int toColumn) {
  Rect rect;
  // An empty range is normal: Draw asks for columns 0 to 0 when f is 0.
  if (toColumn <= fromColumn || !tile_sheet->GetFrameRect(&rect, static_cast<uint32_t>(frame))) return;
  Surface* screen = GetGameImpl()->GetScreen();
  if (!screen) return;
  Rect part{rect.left + fromColumn, rect.top, rect.left + toColumn, rect.bottom};
  screen->Blt(atX, atY, tile_sheet->GetImage(), &part, true);
  // The piece is copied straight to the screen, so the covered area has to be reported here.
  if (platform && platform->tiles)
    platform->tiles->InvalidateRect(atX, atY, atX + (toColumn - fromColumn), atY + (rect.bottom - rect.top));
}

bool Wand::Draw() {
  if (!sprite || !tile_sheet) return false;
  // A shaft tile of no size would never fill the length: a missing picture.
  if (tile_sheet->GetFrameWidth() == 0 || tile_sheet->GetFrameHeight() == 0) return false;
  // Tip and shaft share one frame number and so animate in step.
  frame = w_type == 0 ? 15 - CycleFrame(0, 7, anim_speed) : CycleFrame(0, 7, anim_speed);
  bool gray = IsImmune();
  int ew = static_cast<int>(sprite->GetFrameWidth());
  int tw = static_cast<int>(tile_sheet->GetFrameWidth());
  int bx = TruncToInt(x);
  int by = TruncToInt(y);
  // The offset from x of the shaft tile next to the tip. With len 200, a tip 32 wide and tiles of
  // 64 it is 168; the loop draws at 168, 104 and 40 and leaves -24. The clipped piece then fills
  // the last 40 columns at the base.
  int f = TruncToInt(len - static_cast<float>(ew));
  if (f > tw) {
    while (f >= 0) {
      DrawTile(w_type == 0 ? bx - f : bx + f, by, gray);
      f -= tw;
    }
  }
  // The clipped piece: columns [from, to) of the tile; left out while grey.
  if (w_type == 0) {
    if (f < 0) {
      if (!gray) DrawClipped(bx - f, by, 0, tw + f);
    } else {
      // Reached when the loop did not run and f is 0 to tw: one whole tile, then f columns to
      // close the gap at the base.
      tile_sheet->Draw(bx - f, by, static_cast<uint32_t>(frame));
      if (!gray) DrawClipped(bx + tw - f, by, 0, f);
    }
  } else {
    if (f < 0) {
      if (!gray) DrawClipped(bx, by, -f, tw);
    } else {
      tile_sheet->Draw(bx + f, by, static_cast<uint32_t>(frame));
      if (!gray) DrawClipped(bx, by, tw - f, tw);
    }
  }
  // Drawn after the shaft. On the left the extra pixel makes them overlap: at x = 500 and len =
  // 200 a tip 32 wide covers 301 to 332, and the tile begins at 332.
  int tipX = w_type == 0 ? TruncToInt(x - len + 1) : TruncToInt(x + len);
  if (gray)
    sprite->DrawGray(tipX, by, static_cast<uint32_t>(frame));
  else
    sprite->Draw(tipX, by, static_cast<uint32_t>(frame));
  return true;
}

GameObject* NewWand(const PropertyBlock& block, const ObjectType&) { return NewGameObject<Wand>(block, 1); }

GameObject* NewWandLeft(const PropertyBlock& block, const ObjectType&) { return NewGameObject<WandLeft>(block); }

bool WandRainbowTest(GameObject* a, GameObject* b) {
  if (!a || !b || a->go_type != GO_WAND || b->go_type != GO_RAINBOW) return false;
  Wand* wand = dynamic_cast<Wand*>(a);
  if (!wand || wand->HitBoxEmpty()) return false;
  int bx = TruncToInt(b->x);
  int br = TruncToInt(b->r);
  int by = TruncToInt(b->y);
  if (bx + br < wand->hit_left || bx - br > wand->hit_right || by + br < wand->hit_top || by - br > wand->hit_bottom)
    return false;
  // The pass's response records the pair; recording it here too would give each of them the other twice.
  return true;
}

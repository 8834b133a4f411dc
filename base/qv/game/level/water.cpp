// The water of a level: the countdown to the flood, the rising water and its picture.
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/directdrawgraph/tiles.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/effects/show_label.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Everything with a larger y than the water line is under water; a drowned hero ends the game whatever his lives.
void DrownBelowWater(GameObject* object, int line) {
  // An object exactly on the line is still dry. The result of Hit is ignored, so even a hero whose
  // Hit changed nothing reaches GameOver once he is under water.
  if (object->y <= static_cast<float>(line)) return;
  object->Hit();
  if (object->go_type == GO_HERO) GetGameImpl()->GameOver();
}

}  // namespace

// The bubble starts at a random point 80 to 480 pixels below the line, within the view widened by
// 500 pixels on both sides. The left, right and bottom limits are cut to the level.
void GameImpl::MakeBubble(int line) {
  Rect view;
  RequireDisplay()->GetViewRect(&view);
  float left = view.left - 500 > 0 ? static_cast<float>(view.left - 500) : 0;
  float right = static_cast<float>(view.right + 500 < world_width ? view.right + 500 : world_width);
  float top = static_cast<float>(line + 80);
  float bottom = static_cast<float>(line + 480 < world_height ? line + 480 : world_height);
  float atX = left + RandomFraction() * (right - left);
  float atY = top + RandomFraction() * (bottom - top);
  FinishCreatedObject(NewGameObject<Bubble>(atX, atY, RandomBelow(4)), GO_BUBBLE, 0, MiniString("bubble"));
}

// Runs once per frame and returns true only while water is rising in the flood state. The order
// matters: the countdown may start the flood, and the rest of the same frame then already works
// with the new height.
bool GameImpl::UpdateWater() {
  wait_start -= dt;
  if (wait_start > 0) {
    // Comparing with the previous frame makes this a crossing test: 5.02 to 4.99 shows the label,
    // and the next frame no longer passes because prev_wait_start is then 4.99.
    if (prev_wait_start > 5 && wait_start < 5) {
      FinishCreatedObject(NewGameObject<ShowLabel>("info_hurry_up", 8.0f), GO_LABEL, 0, MiniString("show_label"));
      hurry_up_sound.Play(255, 0, false);
    }
    prev_wait_start = wait_start;
  } else {
    // wait_start keeps falling below zero, so this is reached again every frame. StartFlood
    // refuses unless the state is GS_PLAY, which keeps the repeats harmless.
    StartFlood();
    prev_wait_start = 180;
  }
  if (water_height <= 0 || state != GS_FLOOD) return false;
  // A step may pass the level's height by a fraction, and the next frame sets it back to exactly
  // that height.
  if (water_height < static_cast<float>(world_height))
    water_height += dt * water_speed;
  else
    water_height = static_cast<float>(world_height);
  int line = world_height - static_cast<int>(water_height);
  SetBubbleSurface(static_cast<float>(line + 16));
  SetBubbleSpeed(water_speed < 0.5f ? 10 : water_speed, 1.0f);
  if (bubble_moment.Fires()) MakeBubble(line);
  ForEachObjectOfType(DrownBelowWater, GO_MONSTER, line);
  ForEachObjectOfType(DrownBelowWater, GO_HERO, line);
  int row = line / 32;
  if (row != water_row) {
    water_row = row;
    if (platform) platform->InvalidateRow(row);
  }
  // The flood is loudest with the first hero at the line and silent beyond 400 pixels above or
  // below it: 100 pixels away gives 255 - 63.75, cut to 191.
  if (Hero* hero = GetHero(0)) {
    float distance = hero->y - static_cast<float>(line);
    if (distance < 0) distance = -distance;
    int volume = distance > 400 ? 0 : static_cast<int>(255 - distance * 255 / 400);
    flood_sound.SetVolume(volume < 0 ? 0 : (volume > 255 ? 255 : volume));
  }
  return true;
}

// Works only from GS_PLAY, so a running flood is not restarted. A height already above zero, as a
// saved level may bring, is kept.
bool GameImpl::StartFlood() {
  if (state != GS_PLAY) return false;
  state = GS_FLOOD;
  if (water_height <= 0) {
    // Without a hero the water starts at the bottom.
    Hero* hero = GetHero(0);
    water_height = hero ? static_cast<float>(world_height) - hero->y - 200 : 1;
    // A hero near the bottom would give zero or less, which UpdateWater and DrawWater take as no
    // water.
    if (water_height < 1) water_height = 1;
    // A hero far above the level (placed there by his block) would put the line beyond the int range.
    if (water_height > static_cast<float>(world_height)) water_height = static_cast<float>(world_height);
  }
  SetBubbleSurface(static_cast<float>(world_height - static_cast<int>(water_height) + 16));
  SetBubbleSpeed(water_speed, 1.0f);
  if (platform && platform->tiles) platform->tiles->InvalidateAll();
  flood_sound.Play(255, 0, true);
  return true;
}

// Returns false when there is no water to show in this state, and true otherwise, even if a
// missing screen or platform stops the drawing.
bool GameImpl::DrawWater() {
  if (water_height <= 0 || state == GS_PLAY || state == GS_GAME_OVER) return false;
  Tiles* tiles = RequireGraph()->GetMainTiles();
  Display* display = RequireDisplay();
  Surface* screen = display->GetScreen();
  if (!screen || !platform) return true;
  Rect view;
  display->GetViewRect(&view);
  int firstColumn = view.left < 64 ? 0 : view.left / 32 - 1;
  int endColumn = view.right / 32 + 1 < platform->cols ? view.right / 32 + 1 : platform->cols;
  int height = static_cast<int>(water_height);
  if (water_back_image && tiles) {
    int fullRows = height / 32;
    int part = height % 32;
    // The flat picture begins 32 pixels below the line, leaving the first strip to the waves. With
    // 30 rows and a height of 250, the line is at 710, seven full rows and 26 pixels are counted,
    // this loop fills rows 24 to 29, and row 23 gets the lowest 26 pixels from y 742.
    for (int row = platform->rows - fullRows + 1; row < platform->rows; ++row)
      for (int column = firstColumn; column < endColumn; ++column) {
        if (!tiles->IsDrawn(column, row)) continue;
        tiles->InvalidateCell(column, row);
        screen->BltBlend(column * 32, row * 32, water_back_image, nullptr, 127, false);
      }
    int partRow = platform->rows - fullRows;
    Rect top{0, 0, 32, part};
    for (int column = firstColumn; column < endColumn; ++column)
      if (tiles->IsDrawn(column, partRow))
        screen->BltBlend(column * 32, partRow * 32 + 32 - part, water_back_image, &top, 127, true);
  }
  if (wave_sprite) {
    // Fourteen wave frames per unit of the clock, wrapped to 0 to 7: at now = 2 the frame is 28 %
    // 8 = 4.
    uint32_t frame = static_cast<uint32_t>(static_cast<int>(now * 14) % 8);
    for (int column = firstColumn; column < endColumn; ++column)
      wave_sprite->DrawBlend(column * 32, world_height - height, frame, 127);
  }
  return true;
}

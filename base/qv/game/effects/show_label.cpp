// The label's place in the middle of the view, its fade and its saved keys.
#include "base/qv/game/effects/show_label.h"

#include "base/common/folders.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/sprite.h"
#include "base/framework/fast_math.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Shows a picture in the middle of the view while life_time runs down. Both constructors fill the
// fields first and then call SetUp, which needs sprite_name to load the picture. Each Update
// counts down, places the label anew and sets the alpha that Draw uses, and at the end of the time
// it queues the removal through Hit.
constexpr uint32_t kLabelDrawPriority = 110000;
constexpr float kFadeTime = 3;
constexpr int kShownAlpha = 200;

}  // namespace

ShowLabel::ShowLabel(const PropertyBlock& block) : GameObject(block) {
  // A missing key leaves the field's default, 8 seconds for both times.
  if (block.Find("sprite_name")) sprite_name = block.GetValue("sprite_name");
  if (block.Find("life_time")) ReadFloatKey(block, "life_time", &life_time);
  if (block.Find("show_duration")) ReadFloatKey(block, "show_duration", &show_duration);
  SetUp();
}

ShowLabel::ShowLabel(const char* pictureName, float seconds)
    : GameObject(EmptyPropertyBlock()), life_time(seconds), show_duration(seconds), sprite_name(pictureName) {
  SetUp();
}

ShowLabel::~ShowLabel() { ReleaseSprite(sprite); }

void ShowLabel::SetUp() {
  // Priority and status are set after the base constructor has read the block, so they win over
  // any saved values.
  draw_priority = kLabelDrawPriority;
  sprite = LoadGridSprite((GetLabelPath() + sprite_name).CStr(), 1, 1);
  vital_status = VITAL_ACTIVE;
}

bool ShowLabel::Update() {
  if (life_time <= 0) {
    alpha = 0;
    Hit();
    return true;
  }
  life_time -= FrameTime;
  GameImpl* game = GetGameImpl();
  Display* display = game->GetDisplay();
  // Done at every update, so the label stays centred when the view scrolls. In a view 640 by 480
  // at the origin, a picture 200 by 100 lands at x 220 and y 190 - 64 = 126.
  if (game->graph && display && sprite) {
    Rect view;
    display->GetViewRect(&view);
    int width = static_cast<int>(sprite->GetFrameWidth());
    int height = static_cast<int>(sprite->GetFrameHeight());
    x = static_cast<float>(view.left + (view.right - view.left - width) / 2);
    y = static_cast<float>(view.top + (view.bottom - view.top - height) / 2 - 64);
  }
  alpha = kShownAlpha;
  // With 1.5 seconds left the alpha is 100. The countdown above may just have taken life_time
  // below 0, which would wrap the alpha; Draw's own test of life_time keeps that off the screen.
  if (show_duration != 0 && life_time < kFadeTime)
    alpha = static_cast<uint8_t>(TruncToInt(life_time / kFadeTime * kShownAlpha));
  return true;
}

bool ShowLabel::Draw() {
  if (!sprite || life_time <= 0) return false;
  sprite->DrawBlend(TruncToInt(x), TruncToInt(y), 0, alpha);
  return true;
}

bool ShowLabel::Hit() {
  QueueRemoval(this);
  return true;
}

bool ShowLabel::SaveProperties(PropertyBlock& block) {
  GameObject::SaveProperties(block);
  block.SetValue("sprite_name", sprite_name.CStr());
  // This is the time left, not the full time, so a loaded label goes on from where it was saved.
  block.SetFloat("life_time", life_time);
  block.SetFloat("show_duration", show_duration);
  return block.PairCount() > 0;
}

GameObject* NewShowLabel(const PropertyBlock& block, const ObjectType&) { return NewGameObject<ShowLabel>(block); }

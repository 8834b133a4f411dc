// The bonus base: construction from its picture, the fall, taking, sparkles, drawing and saving; the score popup,
// the bonus note and the chest items' hop.
#include "base/qv/game/bonuses/bonus.h"

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/qv/game/block_keys.h"
#include "base/qv/game/effects/popup_hint.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/game_resources.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"

namespace {

// Runs the life of an item lying in the level: it is built with its centre in pixels, falls until
// something is below it, and looks through its contacts at each step for a hero or a rainbow that
// takes it. A taking goes through Hit, which queues the removal and then runs the note, the
// effect, the sound and the points in that order. Derived kinds plug in through Apply and
// ShowNote. The note is one shared record for the whole program, holding its own reference to the
// picture so that it outlives the bonus.
constexpr float kTile = 32;
// A rainbow takes nothing younger than this.
constexpr float kRainbowTakingAge = 0.5f;
constexpr float kSparkleFrameTime = 0.06f;
constexpr uint32_t kBonusDrawPriority = 9500;
// The frames of a sparkle's row by its step; step 7 shows nothing.
constexpr int kSparkleFrames[7] = {0, 1, 2, 3, 2, 1, 0};

// The note's picture is a counted reference owned here; SetBonusNote and ClearBonusNote are the
// places that change it.
Sprite* notePicture = nullptr;
int noteValue = 0;
// Built on first use, so the text exists even if another file's static initialiser asks for it.
MiniString& NoteText() {
  static MiniString text;
  return text;
}

}  // namespace

// ReleaseSprite nulls the local pointer through its reference, so a picture without size comes
// back as null.
Sprite* LoadGridSprite(const char* name, int columns, int rows) {
  Sprite* sprite = GameResources::Get()->LoadSprite(name, columns, rows);
  // A picture that did not load has frames of no size: it counts as missing.
  if (sprite && (sprite->GetFrameWidth() == 0 || sprite->GetFrameHeight() == 0)) ReleaseSprite(sprite);
  return sprite;
}

// The size check runs on the 4 x 4 grid; SetGrid then turns the whole picture into frame 0.
Sprite* LoadOneFramePicture(const char* name) {
  Sprite* sprite = LoadGridSprite(name, 4, 4);
  if (sprite) sprite->SetGrid(1, 1);
  return sprite;
}

// Nulling the caller's pointer makes a second release of the same variable do nothing.
void ReleaseSprite(Sprite*& sprite) {
  if (sprite) sprite->Release();
  sprite = nullptr;
}

int FrameWidthOf(Sprite* sprite) { return sprite ? static_cast<int>(sprite->GetFrameWidth()) : 0; }
int FrameHeightOf(Sprite* sprite) { return sprite ? static_cast<int>(sprite->GetFrameHeight()) : 0; }

// A resting sparkle only counts its delay down. Otherwise it moves one step each time more than
// 0.06 s has gathered, through steps 0 to 7, and then takes a new rest of 0 to 0.99 s, a new row
// and a new spot.
void StepSparkles(Sparkle* sparkles, int count, int width, int height) {
  for (int i = 0; i < count; ++i) {
    Sparkle& sparkle = sparkles[i];
    sparkle.time += FrameTime;
    if (sparkle.delay > 0) {
      sparkle.delay -= FrameTime;
      continue;
    }
    if (sparkle.time <= kSparkleFrameTime) continue;
    sparkle.time = 0;
    if (++sparkle.step <= 7) continue;
    sparkle.step = 0;
    sparkle.delay = static_cast<float>(RandomBelow(100)) * 0.01f;
    sparkle.kind = RandomBelow(4) * 4;
    sparkle.dx = RandomBelow(width);
    sparkle.dy = RandomBelow(height);
  }
}

// The sheet must not be null here when a sparkle shows; the callers check it before calling.
void DrawSparkles(Sprite* sheet, const Sparkle* sparkles, int count, int left, int top) {
  int width = FrameWidthOf(sheet);
  int height = FrameHeightOf(sheet);
  for (int i = 0; i < count; ++i) {
    const Sparkle& sparkle = sparkles[i];
    if (sparkle.delay > 0 || sparkle.step < 0 || sparkle.step >= 7) continue;
    // The frame's bottom-right corner lands on the sparkle's spot. Step 4 in the row starting at 8
    // draws frame 2 + 8 = 10.
    sheet->Draw(left + sparkle.dx - width, top + sparkle.dy - height,
                static_cast<uint32_t>(kSparkleFrames[sparkle.step] + sparkle.kind));
  }
}

Bonus::Bonus(const PropertyBlock& block, const char* pictureName, int newPoints, bool fallingDefault)
    : GameObject(block),
      born_time(GetGameImpl()->now),
      points(newPoints),
      falling(fallingDefault),
      sound("bonus", "default") {
  draw_priority = kBonusDrawPriority;
  // An explicit "0" stops a kind that falls by default, while a missing or empty value keeps the
  // default.
  if (!block.GetValue("fall").Empty()) {
    int fall = 0;
    ReadIntKey(block, "fall", &fall);
    falling = fall != 0;
  }
  if (falling) speed = 0.5f + static_cast<float>(Random15()) / 32767.0f;
  if (pictureName && *pictureName) {
    picture = LoadOneFramePicture(pictureName);
    if (picture) r = static_cast<float>(FrameWidthOf(picture) / 2);
  }
  sparkle_sprite = LoadGridSprite("bonuses\\bonus_stars", 4, 4);
  // From here on x and y are the centre, which Draw and the saving undo by half a frame. Without a
  // picture they stay as the base read them.
  if (picture) {
    x += static_cast<float>(FrameWidthOf(picture)) * 0.5f;
    y += static_cast<float>(FrameHeightOf(picture)) * 0.5f;
  }
}

Bonus::~Bonus() {
  ReleaseSprite(picture);
  ReleaseSprite(sparkle_sprite);
}

// born_time is not saved by Bonus, so one rebuilt from a save starts again at age 0.
float Bonus::Age() const { return GetGameImpl()->now - born_time; }

// Called after construction, it replaces the half-frame shift made there; the previous position is
// set too, so the jump does not look like movement.
void Bonus::PlaceAt(float atX, float atY) {
  x = prev_x = atX;
  y = prev_y = atY;
}

// Y grows downwards. For an item at y 200 with r 16, a rainbow above 168 is skipped. The distance
// test is strict: r 50 with offsets 30 and 40 gives 2500 against 2500 and does not take.
RainbowReach RainbowReachOf(const GameObject& item, const Rainbow& rainbow) {
  if (rainbow.y < item.y - item.r - 16) return RainbowReach::kSkipped;
  float dx = rainbow.x - item.x;
  float dy = rainbow.y - item.y;
  bool over = rainbow.r * rainbow.r > dx * dx + dy * dy;
  return over && rainbow.status == RAINBOW_CREATION ? RainbowReach::kTakes : RainbowReach::kStops;
}

Hero* RainbowOwner(const Rainbow& rainbow) {
  GameObject* owner = FindObjectById(rainbow.owner_id);
  return owner && owner->go_type == GO_HERO ? static_cast<Hero*>(owner) : nullptr;
}

// Contacts are tried in their stored order, and a stopping rainbow hides a hero that comes after
// it. The result can be true with a null taker, when the rainbow's owner is gone, so Apply and
// ShowNote have to cope with that.
bool Bonus::FindTaker() {
  for (GameObject* contact : contacts) {
    if (!contact) continue;
    if (contact->go_type == GO_HERO) {
      taker = static_cast<Hero*>(contact);
      return true;
    }
    if (Age() < kRainbowTakingAge || contact->go_type != GO_RAINBOW) continue;
    const Rainbow& rainbow = *static_cast<Rainbow*>(contact);
    RainbowReach reach = RainbowReachOf(*this, rainbow);
    if (reach == RainbowReach::kSkipped) continue;
    if (reach == RainbowReach::kStops) return false;
    taker = RainbowOwner(rainbow);
    return true;
  }
  return false;
}

bool Bonus::Update() {
  prev_x = x;
  prev_y = y;
  prev_dir = dir;
  // An expired bonus leaves before the contact scan, so it can no longer be taken in this step.
  if (lifetime < 0) {
    QueueRemoval(this);
    return true;
  }
  lifetime -= FrameTime;
  // Landing clears the flag for good as far as this method goes: a bonus does not start falling
  // again if the ground goes away. Without a platform it stops at once.
  if (falling) {
    Platform* platform = GetGameImpl()->GetPlatform();
    if (platform && IsFreeBelow(*platform, 0))
      y += FrameStep * speed;
    else
      falling = false;
  }
  // Members are still used after Hit, so the removal it queues must not destroy the object on the
  // spot.
  if (FindTaker()) Hit();
  StepSparkles(sparkles, 3, FrameWidthOf(picture), FrameHeightOf(picture));
  return true;
}

bool Bonus::Draw() {
  if (!picture || !sparkle_sprite) return false;
  int left = static_cast<int>(x) - FrameWidthOf(picture) / 2;
  int top = static_cast<int>(y) - FrameHeightOf(picture) / 2;
  if (falling)
    picture->DrawBlend(left, top, 0, 127);
  else
    picture->Draw(left, top, 0);
  DrawSparkles(sparkle_sprite, sparkles, 3, left, top);
  return true;
}

// ShowNote comes before Apply, so a text asked of the hero is fetched before the effect changes
// him. The result of Apply is ignored: sound and points follow even if the effect did nothing.
bool Bonus::Hit() {
  QueueRemoval(this);
  // The dropped bonus's note goes first: after the bonus's own note it would clear that at once.
  GetGameImpl()->HideDroppedBonus();
  ShowNote();
  Apply();
  sound.PlayAt(x, y);
  AddScorePopup(x, y, points);
  return true;
}

// The qualified call skips virtual dispatch; a plain one would come back here through
// Bonus::SaveProperties without end. The corner undoes the constructor's shift: centre 80 with a
// 32 pixel frame saves as (80 - 16) / 32 = 2.
bool SaveWithPictureCorner(GameObject* object, Sprite* picture, PropertyBlock& block) {
  object->GameObject::SaveProperties(block);
  if (picture) {
    block.SetFloat("x", (object->x - static_cast<float>(FrameWidthOf(picture)) * 0.5f) / kTile);
    block.SetFloat("y", (object->y - static_cast<float>(FrameHeightOf(picture)) * 0.5f) / kTile);
  }
  return block.PairCount() > 0;
}

bool Bonus::SaveProperties(PropertyBlock& block) { return SaveWithPictureCorner(this, picture, block); }

void Bonus::ShowNoteText(const MiniString& text) {
  if (!taker) return;
  SetBonusNote(picture, 0, text);
}

// The base has already moved x and y to the centre, so the hop starts there. The sideways reach is
// -499 to 500 pixels and the height 100 to 299.
BonusJumping::BonusJumping(const PropertyBlock& block, const char* pictureName) : Bonus(block, pictureName, 0, false) {
  hop_x0 = x;
  hop_y0 = y;
  hop_dx = static_cast<float>(500 - RandomBelow(1000));
  hop_height = static_cast<float>(RandomBelow(200) + 100);
}

bool BonusJumping::Update() {
  // t reaches 1 after 2 s. The height factor 4t - 4t² is 0.75 at t = 0.25, peaks at 1 at t = 0.5
  // and is back to 0 at t = 1.
  float t = Age() / 2;
  Surface* screen = GetGameImpl()->GetScreen();
  float right = static_cast<float>(screen ? static_cast<int>(screen->GetWidth()) : 0) - 32;
  auto clamp = [right](float value) {
    value = value < 32 ? 32 : value;
    return value > right ? right : value;
  };
  if (t < 1) {
    x = clamp(hop_x0 + t * hop_dx);
    y = hop_y0 - (4 * t - 4 * t * t) * hop_height;
  } else {
    // x is computed afresh from the start at each step, so a change made to it elsewhere does not
    // last, whereas y builds on its last value.
    x = clamp(hop_x0 + hop_dx);
    Platform* platform = GetGameImpl()->GetPlatform();
    if (platform && IsFreeBelow(*platform, 0)) y += FrameStep * 1.4f;
  }
  // During the first second the base step is skipped, so taking, sparkles and lifetime all stand
  // still.
  if (t <= 0.5f) return true;
  return Bonus::Update();
}

bool AddScorePopup(float atX, float atY, int points) {
  if (points <= 0) return false;
  // Held at the largest score the high-score table can take from the game: past it the sum would wrap negative.
  int& score = GetGameImpl()->score;
  // Comparing with kMaxScore - points avoids the overflow that adding first would risk. The popup
  // still shows the full points when the score is held.
  score = score > kMaxScore - points ? kMaxScore : score + points;
  PopupHint* popup = NewGameObject<PopupHint>(atX, atY, StringFormat("+%d", points), "");
  FinishCreatedObject(popup, GO_POPUP, 0, MiniString("popup_hints"));
  return true;
}

void ClearBonusNote() {
  ReleaseSprite(notePicture);
  noteValue = 0;
  NoteText() = "";
}

void SetBonusNote(Sprite* picture, int value, const MiniString& text) {
  // The new reference is taken before the old one is dropped; when both are the same sprite, the
  // other order could free it in between.
  if (picture) picture->AddRef();
  ReleaseSprite(notePicture);
  notePicture = picture;
  noteValue = value;
  NoteText() = text;
}

// A null object or one that is not a Bonus leaves the current note as it is.
void SetBonusNoteFromBonus(GameObject* object) {
  Bonus* bonus = dynamic_cast<Bonus*>(object);
  if (!bonus) return;
  SetBonusNote(bonus->picture, 0, MiniString(""));
}

Sprite* GetBonusNotePicture() { return notePicture; }
Surface* GetBonusNoteImage() { return notePicture ? notePicture->GetImage() : nullptr; }
int GetBonusNoteValue() { return noteValue; }
const MiniString& GetBonusNoteText() { return NoteText(); }

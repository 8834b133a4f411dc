// What collected items do to the hero: lives, speed, rainbows per throw, growing time, the star and diamond
// counters, the start of a timed mode, and the texts of the bonus note.
#include "base/framework/text_table.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Pickup methods bump counters in the hero's params, and CountTowards turns a full counter into a
// reward that DropReward creates beside the hero. Acceleration, rainbow and speed pickups count
// first and test their cap afterwards, so one taken at full strength still earns its reward. The
// text methods read the same counters and print the value plus one. With no params the pickup
// methods return false and the texts count from zero.
constexpr int kMaxLives = 9;
constexpr int kPowerUpReward = 3;
constexpr int kStarReward = 10;
constexpr int kDiamondReward = 3;

const char* const kBonusTextKeys[] = {"BonusTextHeroAcceleration", "BonusTextAddRainbow", "BonusTextFastRainbows",
                                      "BonusTextYellowStars", "BonusTextRedStars"};
const char* const kDiamondTextKeys[] = {"red diamond",  "orange diamond", "yellow diamond", "green diamond",
                                        "blue diamond", "indigo diamond", "violet diamond"};
constexpr int kColourCount = 7;
const char* const kCaneNames[kColourCount] = {"bonus_red_cane",   "bonus_orange_cane", "bonus_yellow_cane",
                                              "bonus_green_cane", "bonus_blue_cane",   "bonus_indigo_cane",
                                              "bonus_violet_cane"};

// The reward's centre appears up and to the right of the hero, and the panel's note asks the player to take it.
void DropReward(const Hero& hero, const char* typeName) {
  GameObject* reward = CreateObjectAt(typeName, hero.x + 32, hero.y - 64);
  if (reward) GetGameImpl()->ShowDroppedBonus(reward);
}

// Looked up once, the first time a key is needed; the text table has already refused unsafe formats.
const MiniString& KeptText(const char* key, MiniString* kept, bool* looked) {
  // The flag, not an empty text, marks a finished lookup, so a key whose text is empty is not
  // looked up again. A text changed later is not seen, as the kept strings are static.
  if (!*looked) {
    *kept = GetText(MiniString(key));
    *looked = true;
  }
  return *kept;
}

// One count more; true, with the counter back at 0, when it reached the reward's count.
bool CountTowards(int32_t* counter, int reward) {
  // With a reward of 3, a counter at 0 goes to 1, then 2, and the third call puts it back to 0 and
  // returns true.
  if (++*counter < reward) return false;
  *counter = 0;
  return true;
}

// Index order is the colour number and must match kCaneNames and kDiamondTextKeys. A colour
// outside 0 to 6 gives null, which callers test before they index those tables.
int32_t* DiamondCounter(HeroParams* params, int colour) {
  int32_t* counters[kColourCount] = {&params->count_red_diamonds,    &params->count_orange_diamonds,
                                     &params->count_yellow_diamonds, &params->count_green_diamonds,
                                     &params->count_blue_diamonds,   &params->count_indigo_diamonds,
                                     &params->count_violet_diamonds};
  return colour >= 0 && colour < kColourCount ? counters[colour] : nullptr;
}

}  // namespace

bool Hero::AddLife(int count) {
  if (!params) return false;
  params->life += count;
  // 8 lives plus 3 end as 9, and the result is still true: it tells that params exist, not that a
  // life was gained.
  if (params->life > kMaxLives) params->life = kMaxLives;
  return true;
}

bool Hero::AddAcceleration() {
  if (!params) return false;
  if (CountTowards(&params->count_acceleration, kPowerUpReward)) DropReward(*this, "bonus_add_100p_rainbow");
  if (params->speed >= max_speed) return false;
  params->speed += add_speed;
  // The last step may be a short one, so the speed lands exactly on max_speed.
  if (params->speed > max_speed) params->speed = max_speed;
  return true;
}

bool Hero::AddRainbowShot() {
  if (!params) return false;
  if (CountTowards(&params->count_add_rainbow, kPowerUpReward)) DropReward(*this, "bonus_add_10p_step");
  if (params->rainbow_shot_count >= params->rainbow_shot_max) return false;
  ++params->rainbow_shot_count;
  return true;
}

bool Hero::SpeedUpRainbows() {
  if (!params) return false;
  if (CountTowards(&params->count_fast_rainbows, kPowerUpReward)) DropReward(*this, "bonus_add_1000p_jump");
  // Shorter is better here, so the limit is a floor: each pickup takes off one step until
  // min_duration_rainbow_create is reached.
  if (params->duration_rainbow_create > params->min_duration_rainbow_create) {
    float shorter = params->duration_rainbow_create - params->add_duration_rainbow_create;
    params->duration_rainbow_create =
        shorter > params->min_duration_rainbow_create ? shorter : params->min_duration_rainbow_create;
    return true;
  }
  // A duration that came in below the floor is lifted to it, and false tells the caller that
  // nothing was gained.
  params->duration_rainbow_create = params->min_duration_rainbow_create;
  return false;
}

bool Hero::AddYellowStar() {
  if (!params || !CountTowards(&params->count_yellow_stars, kStarReward)) return false;
  DropReward(*this, "bonus_yellow_books");
  return true;
}

bool Hero::AddRedStar() {
  if (!params || !CountTowards(&params->count_red_stars, kStarReward)) return false;
  DropReward(*this, "bonus_blue_books");
  return true;
}

bool Hero::AddDiamond(int colour) {
  int32_t* counter = params ? DiamondCounter(params, colour) : nullptr;
  // The null test must stand first: it also proves that colour is in range for kCaneNames below.
  if (!counter || !CountTowards(counter, kDiamondReward)) return false;
  DropReward(*this, kCaneNames[colour]);
  return true;
}

MiniString Hero::GetBonusText(BonusTextKind kind) {
  static MiniString kept[5];
  static bool looked[5];
  int32_t count = 0;
  if (params) {
    // The order follows kBonusTextKeys and BonusTextKind, since kind indexes them together with
    // the two static arrays.
    const int32_t counts[5] = {params->count_acceleration, params->count_add_rainbow, params->count_fast_rainbows,
                               params->count_yellow_stars, params->count_red_stars};
    count = counts[kind];
  }
  return StringFormat(KeptText(kBonusTextKeys[kind], &kept[kind], &looked[kind]).CStr(), count + 1);
}

MiniString Hero::GetDiamondText(int colour) {
  static MiniString kept[kColourCount];
  static bool looked[kColourCount];
  int32_t* counter = params ? DiamondCounter(params, colour) : nullptr;
  // A null counter can also mean missing params, so the colour needs its own test before it
  // indexes the arrays.
  if (colour < 0 || colour >= kColourCount) return MiniString("");
  return StringFormat(KeptText(kDiamondTextKeys[colour], &kept[colour], &looked[colour]).CStr(),
                      (counter ? *counter : 0) + 1);
}

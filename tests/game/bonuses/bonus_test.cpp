// Bonuses in the running game: every kind and score item family taken by the hero or swept up by a growing
// rainbow, with its points, counters, lives, effect, sound, popup and note; the rainbow's rules for taking; the
// fall; the chest item's hop; saving.
#include "base/qv/game/bonuses/bonus.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/bonuses/bonus_kinds.h"
#include "base/qv/game/bonuses/score_items.h"
#include "base/qv/game/effects/star.h"
#include "base/qv/game/level/game_main.h"
#include "game/bonuses/bonus_fixture.h"

namespace {

// Drives a real level step by step and checks what a bonus does once the hero or a rainbow gets
// it. Most tests make a bonus with MakeAt, run fixed steps until the game's own collision and
// update code acts, then compare score, hero parameters, sounds, popup and note with the values
// from before. The hero, his counters, the score and the bonus note live on between the cases of
// one test, so each case takes its own starting values and removes what it made. Steps are 0.02 s
// long: 50 of them make the 1 s the chest item's test counts on.
constexpr float kFloorY = 384;

// With kOwnerlessRainbow the rainbow's owner_id is set to 0, so no hero can be found to receive
// the effect, while the points are still paid.
enum Taker { kHero, kHerosRainbow, kOwnerlessRainbow };

}  // namespace

TEST_F(BonusPlay, EveryKindTakenByTheHeroOrAGrowingRainbowPaysAndActs) {
  PlayLevel();
  Hero* hero = TheHero();
  ASSERT_NE(hero, nullptr);
  HeroParams* params = hero->params;
  ASSERT_NE(params, nullptr);
  // Retaken for each line of the table. The checks capture it by reference, so they compare with
  // the state just before their own bonus and not with the start of the level.
  HeroParams before;
  Monster* monster = nullptr;
  // Returns a check rather than making one. rfind with position 0 can match only at the start of
  // the text, so this tests the beginning of the note and leaves the rest open.
  auto notePrefix = [](const char* prefix) {
    return [prefix] {
      EXPECT_EQ(std::string(GetBonusNoteText().CStr()).rfind(prefix, 0), 0u) << GetBonusNoteText().CStr();
    };
  };

  struct Line {
    const char* what;
    const char* type;
    Taker taker;
    int points;
    const char* sound;
    const char* popup;  // the newest popup afterwards; null: none checked
    // Runs before the parameters and score are noted, so what it changes counts as the starting
    // state: a life set to 9 here is also 9 in before.
    std::function<void()> prepare;
    std::function<void()> check;
  };
  // The order of the lines matters, since they all play on one hero whose counters carry on: the
  // first speed bonus notes "Shoe 1(3)" and the second "Shoe 2(3)".
  const Line lines[] = {
      {"plain bonus", "bonus", kHero, 0, "bonus", nullptr, nullptr, nullptr},
      {"life", "bonus_add_life", kHero, 100, "bonus", "+100", nullptr,
       [&] { EXPECT_EQ(params->life, before.life + 1); }},
      {"life at 9 stays 9", "bonus_add_life", kHero, 100, "bonus", "+100", [&] { params->life = 9; },
       [&] { EXPECT_EQ(params->life, 9); }},
      {"life swept up by a rainbow whose hero is gone: the points only", "bonus_add_life", kOwnerlessRainbow, 100,
       "bonus", "+100", nullptr, [&] { EXPECT_EQ(params->life, before.life); }},
      {"speed", "bonus_hero_accel", kHero, 100, "bonus", "+100", nullptr,
       [&] {
         EXPECT_FLOAT_EQ(params->speed, before.speed + 0.5f);
         EXPECT_EQ(params->count_acceleration, before.count_acceleration + 1);
         EXPECT_STREQ(GetBonusNoteText().CStr(), "Shoe 1(3)\n(sprint)");
       }},
      {"speed by the hero's growing rainbow", "bonus_hero_accel", kHerosRainbow, 100, "bonus", "+100", nullptr,
       [&] {
         // Again a gain of 0.5 although this is the second shoe, because before already holds the
         // first one's speed.
         EXPECT_FLOAT_EQ(params->speed, before.speed + 0.5f);
         EXPECT_STREQ(GetBonusNoteText().CStr(), "Shoe 2(3)\n(sprint)");
       }},
      {"rainbows per throw", "bonus_add_rainbow", kHero, 100, "bonus", "+100", nullptr,
       [&] {
         EXPECT_EQ(params->rainbow_shot_count, before.rainbow_shot_count + 1);
         EXPECT_EQ(params->count_add_rainbow, before.count_add_rainbow + 1);
         EXPECT_STREQ(GetBonusNoteText().CStr(), "Red potion 1(3)\n(extra rainbow)");
       }},
      {"fast rainbows", "bonus_fast_rainbows", kHero, 100, "bonus", "+100", nullptr,
       [&] {
         EXPECT_FLOAT_EQ(params->duration_rainbow_create, 0.3f);
         EXPECT_EQ(params->count_fast_rainbows, before.count_fast_rainbows + 1);
         notePrefix("Yellow potion 1(3)")();
       }},
      {"ring: points per step", "bonus_add_10p_step", kHero, 1000, "bonus", "+1000", nullptr,
       [&] { EXPECT_EQ(hero->mode, 1); }},
      {"ring: points per rainbow, by a rainbow", "bonus_add_100p_rainbow", kHerosRainbow, 1000, "bonus", "+1000",
       nullptr, [&] { EXPECT_EQ(hero->mode, 2); }},
      {"ring: points per jump", "bonus_add_1000p_jump", kHero, 1000, "bonus", "+1000", nullptr,
       [&] {
         EXPECT_EQ(hero->mode, 3);
         // The tolerance of 0.1 covers the three steps, 0.06 s, that run between the taking and
         // this check.
         EXPECT_NEAR(hero->mode_timer, 30, 0.1) << "the mode counts down from its start";
       }},
      {"yellow books: a shower of ten fruits", "bonus_yellow_books", kHero, 1000, "bonus", "+1000", nullptr,
       [&] { EXPECT_EQ(CountOfKind(GO_BONUS), 10); }},
      {"blue books: flight", "bonus_blue_books", kHero, 1000, "bonus", "+1000", nullptr,
       [&] { EXPECT_EQ(hero->mode, 4); }},
      {"red ball: invulnerable", "bonus_red_ball", kHero, 1000, "bonus", "+1000", nullptr,
       [&] { EXPECT_EQ(hero->mode, 5); }},
      {"green ball: protective balls, by a rainbow", "bonus_green_ball", kHerosRainbow, 1000, "bonus", "+1000", nullptr,
       [&] { EXPECT_EQ(hero->mode, 6); }},
      {"yellow ball: every monster falls out", "bonus_yellow_ball", kHero, 1000, "megabomb", "+1000",
       [&] { monster = SpawnMonster<Monster>(0, "monster", PositionBlock("monster", 600, kFloorY), "", true); },
       [&] { EXPECT_EQ(monster->status, MONSTER_FALL_OUT); }},
      {"star maker: a yellow star at once, which bursts on the hero", "bonus_add_star_1", kHero, 100 + 80, "bonus",
       "+80", nullptr,
       [&] {
         // Two takings in one line: 100 points for the star maker and 80 for its star, 180 in all.
         // The star's popup comes last, so the line expects "+80".
         EXPECT_EQ(params->count_yellow_stars, before.count_yellow_stars + 1);
         EXPECT_EQ(Plays("star_fire"), 1);
         EXPECT_EQ(GetBonusNoteValue(), 4);
       }},
      {"red diamond", "red_diamond", kHero, 1000, "bonus", "+1000", nullptr,
       [&] {
         EXPECT_EQ(params->count_red_diamonds, before.count_red_diamonds + 1);
         EXPECT_STREQ(GetBonusNoteText().CStr(), "red diamond 1(3)");
       }},
      {"violet diamond by a rainbow", "violet_diamond", kHerosRainbow, 7000, "bonus", "+7000", nullptr,
       [&] {
         EXPECT_EQ(params->count_violet_diamonds, before.count_violet_diamonds + 1);
         EXPECT_STREQ(GetBonusNoteText().CStr(), "violet diamond 1(3)");
       }},
      {"red cane: the next rainbow's fruit", "bonus_red_cane", kHero, 500, "bonus", "+500", nullptr,
       [&] { EXPECT_STREQ(hero->carried.Name().CStr(), "400_cherry"); }},
      {"violet cane by a rainbow", "bonus_violet_cane", kHerosRainbow, 500, "bonus", "+500", nullptr,
       [&] { EXPECT_STREQ(hero->carried.Name().CStr(), "1000_pineapple"); }},
      {"score item", "400_cherry", kHero, 400, "bonus", "+400", nullptr, nullptr},
      {"score item, the free one", "1000_free", kHero, 1000, "bonus", "+1000", nullptr, nullptr},
      {"score item by a rainbow", "10000_crown_gold", kHerosRainbow, 10000, "bonus", "+10000", nullptr, nullptr},
      {"chest score item, taken once it has hopped", "casket_400_cherry", kHero, 400, "bonus", "+400", nullptr,
       nullptr},
  };

  for (const Line& line : lines) {
    SCOPED_TRACE(line.what);
    if (line.prepare) line.prepare();
    before = *params;
    int score = game->score;
    int sounds = Plays(line.sound);
    // Makes the later count cover this line alone. The count from before the clear is used only in
    // the failure message.
    util.sounds.played.clear();
    bool byRainbow = line.taker != kHero;
    // For the hero the bonus is made at his own x, so he touches it without being steered. For a
    // rainbow it is made at a fixed place and has to lie there untaken until it is old enough.
    GameObject* bonus = MakeAt(line.type, byRainbow ? 400 : hero->x, kFloorY);
    ASSERT_NE(bonus, nullptr);
    // A chest item hops straight up and comes down where it began.
    if (auto* jumping = dynamic_cast<BonusJumping*>(bonus)) jumping->hop_dx = 0;
    Rainbow* rainbow = nullptr;
    if (byRainbow) {
      Frames(30);  // a rainbow takes nothing younger than 0.5 s
      // If something else had taken the bonus during the wait, the points and effects below would
      // be credited to the rainbow by mistake.
      ASSERT_NE(bonus->vital_status, VITAL_DEAD);
      rainbow = GrownRainbowAt(bonus->x, bonus->y + 20, RAINBOW_CREATION);
      if (line.taker == kOwnerlessRainbow) rainbow->owner_id = 0;
    }
    // Taken objects are deleted a few steps later: the bonus is looked up by its id.
    uint32_t id = bonus->go_id;
    auto alive = [id] {
      GameObject* object = FindObjectById(id);
      return object && object->vital_status != VITAL_DEAD;
    };
    // At most 100 steps, or 2 s, which is the length of a chest item's hop. A bonus that is never
    // taken ends the loop and fails the next check instead of hanging the test.
    for (int i = 0; i < 100 && alive(); ++i) Frame(kStep);
    EXPECT_FALSE(alive()) << "taken";
    // Gives what the taking set off time to play out before the totals are read, such as the star
    // maker's star bursting on the hero.
    Frames(3);
    EXPECT_EQ(game->score - score, line.points);
    EXPECT_EQ(Plays(line.sound), 1) << "the sound, once" << sounds;
    if (line.popup) { EXPECT_EQ(LastPopup(), line.popup); }
    if (line.check) line.check();

    // Nothing of this line is left to be taken by the next.
    for (GameObject* object : ObjectList)
      if (object && (object->go_type == GO_BONUS || object->go_type == GO_STAR || object->go_type == GO_RAINBOW ||
                     object->go_type == GO_STAR_FIRE))
        QueueRemoval(object);
    // Without this step the leftovers, such as the ten fruits of the yellow books, could still be
    // in play when the next line notes its score.
    Frame(kStep);
  }
}

TEST_F(BonusPlay, ARainbowTakesOnlyWhileGrowingOverABonusOlderThanHalfASecond) {
  PlayLevel();
  struct Case {
    const char* what;
    float age;  // seconds before the rainbow comes
    RainbowState phase;
    float dy;  // the rainbow's centre below the bonus's
    bool taken;
  };
  const Case cases[] = {
      {"younger than 0.5 s", 0.2f, RAINBOW_CREATION, 20, false},
      {"older, growing", 0.6f, RAINBOW_CREATION, 20, true},
      {"older, standing", 0.6f, RAINBOW_RUN, 20, false},
      {"older, growing, its centre more than r + 16 above", 0.6f, RAINBOW_CREATION, -33, false},
      {"older, growing, its centre 32 above", 0.6f, RAINBOW_CREATION, -32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bonus* bonus = static_cast<Bonus*>(MakeAt("400_cherry", 400, kFloorY - 64));
    // The reach upwards is r + 16, here 32 pixels, which the cases at -33 and -32 lie on either
    // side of. With another radius they would no longer test the edge.
    ASSERT_EQ(bonus->r, 16);
    // Turns the age into whole steps, 0.2 s into 10 and 0.6 s into 30. Adding 0.5 rounds to the
    // nearest, so a quotient a hair below 30 does not lose a step.
    Frames(int(c.age / kStep + 0.5f));
    int score = game->score;
    Rainbow* rainbow = GrownRainbowAt(bonus->x, bonus->y + c.dy, c.phase);
    // One step is enough for a taking, and few enough that a taken bonus has not been deleted yet
    // and can still be read below.
    Frame(kStep);
    EXPECT_EQ(bonus->vital_status == VITAL_DEAD, c.taken);
    EXPECT_EQ(game->score - score, c.taken ? 400 : 0);
    QueueRemoval(bonus);
    QueueRemoval(rainbow);
    Frame(kStep);
  }

  // A standing rainbow met first ends the scan: a growing one behind it in the contacts is not looked at.
  Bonus* bonus = static_cast<Bonus*>(MakeAt("400_cherry", 400, kFloorY - 64));
  // Lets the bonus grow older than 0.5 s, so that only the order of the contacts decides the
  // results below.
  Frames(30);
  Rainbow* standing = GrownRainbowAt(bonus->x, bonus->y + 20, RAINBOW_RUN);
  Rainbow* growing = GrownRainbowAt(bonus->x, bonus->y + 20, RAINBOW_CREATION);
  // The contacts are set by hand to fix their order. No step may run from here on, since the
  // collision pass would fill them anew.
  bonus->contacts.Clear();
  bonus->contacts.PushBack(standing);
  bonus->contacts.PushBack(growing);
  EXPECT_FALSE(bonus->FindTaker());
  bonus->contacts.Clear();
  bonus->contacts.PushBack(growing);
  // The same growing rainbow is accepted when it stands alone, so it was the standing one in front
  // that ended the scan before.
  EXPECT_TRUE(bonus->FindTaker());
  // The taker is the hero who owns the rainbow, not the rainbow itself.
  EXPECT_EQ(bonus->taker, TheHero());
}

TEST_F(BonusPlay, AFallingBonusIsHalfSeenUntilItLandsAndAPlacedOneStays) {
  // Three items for the three ways a block can speak of falling: fall=1, no such property, and
  // fall=0. The last two must behave alike.
  PlayLevel(Block("400_cherry", 10, 4, "fall=1\n") + Block("500_banana", 14, 4) +
            Block("600_apple_red", 16, 4, "fall=0\n"));
  Bonus* falling = Find<Bonus>("400_cherry");
  Bonus* placed = Find<Bonus>("500_banana");
  Bonus* unfallen = Find<Bonus>("600_apple_red");
  ASSERT_TRUE(falling && placed && unfallen);
  EXPECT_TRUE(falling->falling);
  // A range is checked, as the block does not fix the speed.
  EXPECT_GE(falling->speed, 0.5f);
  EXPECT_LE(falling->speed, 1.5f);
  EXPECT_FALSE(placed->falling);
  EXPECT_FALSE(unfallen->falling);
  // The picture's top-left corner is the block's place.
  EXPECT_EQ(placed->x, 14 * 32 + 16);
  // Positions are centres: row 4 begins at 4 * 32 = 128, and half of a 32-pixel picture brings y
  // to 144.
  EXPECT_EQ(placed->y, 4 * 32 + 16);

  Frame(kStep);
  ASSERT_TRUE(falling->falling);
  // A pixel of the picture's own (not the see-through black), and what the screen shows there.
  Surface* image = falling->picture->GetImage();
  int px = 0, py = 0;
  // Walks the picture row by row and stops at the first pixel that is not 0 and lies more than 4
  // pixels in from the left and top edges.
  for (int i = 0; i < int(image->GetWidth() * image->GetHeight()); ++i) {
    px = i % int(image->GetWidth());
    py = i / int(image->GetWidth());
    if (PixelAt(image, px, py) != 0 && px > 4 && py > 4) break;
  }
  uint16_t own = PixelAt(image, px, py);
  // A 0 here means the search found no such pixel, and the comparisons with the screen would then
  // prove nothing.
  ASSERT_NE(own, 0);
  // Works out the place on the screen anew at each call, because the bonus moves between calls:
  // its centre less half the frame gives the top-left corner, and px, py lead on to the chosen
  // pixel.
  auto shownAtCentre = [&] {
    return PixelAt(display->GetScreen(), int(falling->x) - FrameWidthOf(falling->picture) / 2 + px,
                   int(falling->y) - FrameHeightOf(falling->picture) / 2 + py);
  };
  EXPECT_NE(shownAtCentre(), own) << "half blended while falling";
  for (int i = 0; i < 300 && falling->falling; ++i) Frame(kStep);
  EXPECT_FALSE(falling->falling);
  EXPECT_GT(falling->y, 300);
  EXPECT_LE(falling->y, 416) << "landed on the floor";
  EXPECT_EQ(placed->y, 4 * 32 + 16) << "a placed one stays where it was";
  EXPECT_EQ(unfallen->y, 4 * 32 + 16);
  // One more step draws the bonus in its landed state, as the step in which it landed may still
  // have drawn it blended.
  Frame(kStep);
  EXPECT_EQ(shownAtCentre(), own) << "opaque once landed";
}

TEST_F(BonusPlay, AChestItemHopsForTwoSecondsWithinTheLevelAndSavesAsAPlainItem) {
  PlayLevel();
  auto* item = static_cast<BonusCasketScore*>(MakeAt("casket_700_chocolate", 400, 300));
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->name.CStr(), "700_chocolate");
  EXPECT_EQ(item->go_subtype, 64u);
  // The hop is different from item to item, so only its bounds are checked here. Fixed values
  // replace it below to make the path predictable.
  EXPECT_GE(item->hop_dx, -499);
  EXPECT_LE(item->hop_dx, 500);
  EXPECT_GE(item->hop_height, 100);
  EXPECT_LE(item->hop_height, 299);
  item->hop_dx = 200;
  item->hop_height = 150;
  float top = 300;
  // Half of the 2 s hop: from (400, 300), with 200 sideways and 150 up, the item should now be
  // near x = 400 + 100 = 500 and y = 300 - 150 = 150.
  for (int i = 0; i < 50; ++i) {
    Frame(kStep);
    // Heights on the screen grow downwards, so the top of the hop is the smallest y seen.
    top = item->y < top ? item->y : top;
  }
  EXPECT_NEAR(item->x, 500, 3) << "half the hop sideways at 1 s";
  EXPECT_NEAR(top, 150, 3) << "the hop's height at its middle";
  PropertyBlock saved;
  // Saved in the middle of the hop, so the block must hold the item's place in the air and nothing
  // of the hop itself.
  ASSERT_TRUE(item->SaveProperties(saved));
  EXPECT_STREQ(saved.Name().CStr(), "700_chocolate");
  EXPECT_EQ(saved.Find("fall"), nullptr);

  // Made again from the saved block, it is a plain item that stays where it was saved.
  GameObject* again = CreateObject(saved.Name().CStr(), saved);
  ASSERT_NE(dynamic_cast<BonusScore*>(again), nullptr);
  EXPECT_FLOAT_EQ(again->x, item->x);
  EXPECT_FLOAT_EQ(again->y, item->y);
  EXPECT_FALSE(static_cast<Bonus*>(again)->falling);

  // The hop never leaves the level: 32 pixels from either side at most.
  item->hop_dx = -5000;
  // With the 50 steps before, this makes 110, past the hop's end at 100. A shift of -5000 from x =
  // 400 would lie far outside the level, so ending at exactly 32 shows the limit at work.
  Frames(60);
  EXPECT_EQ(item->x, 32);
}

TEST_F(BonusPlay, TheStarMakerPutsItsStarWhereItStoodAndTheNoteFollowsItsRules) {
  PlayLevel(Block("bonus_add_star_1", 2, 2));
  Frame(kStep);
  Frame(kStep);
  GameObject* star = Find<GameObject>("star");
  ASSERT_NE(star, nullptr);
  Star* made = dynamic_cast<Star*>(star);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->first_frame, 4);
  // The maker was placed in column 2 and row 2, so its corner is at 2 * 32 = 64. The star is
  // compared by its corner too, because its frame need not be as large as the maker's picture.
  EXPECT_EQ(made->x - FrameWidthOf(made->sprite) / 2, 64);
  EXPECT_EQ(made->y - FrameHeightOf(made->sprite) / 2, 64);
  EXPECT_EQ(Count("bonus_add_star_1"), 0);

  // The note: cleared, set with a reference of its own, taken from a bonus with its picture only.
  Bonus* bonus = static_cast<Bonus*>(MakeAt("red_diamond", 600, 100));
  SetBonusNote(bonus->picture, 3, MiniString("three\nlines\nhere"));
  EXPECT_EQ(GetBonusNotePicture(), bonus->picture);
  EXPECT_EQ(GetBonusNoteValue(), 3);
  EXPECT_NE(GetBonusNoteImage(), nullptr);
  // A null bonus leaves the note as it was, so the value is still 3.
  SetBonusNoteFromBonus(nullptr);
  EXPECT_EQ(GetBonusNoteValue(), 3);
  // Taking the note from a bonus replaces all of it: the picture is the bonus's, while the value
  // goes back to 0 and the text becomes empty.
  SetBonusNoteFromBonus(bonus);
  EXPECT_EQ(GetBonusNoteValue(), 0);
  EXPECT_STREQ(GetBonusNoteText().CStr(), "");
  EXPECT_EQ(GetBonusNotePicture(), bonus->picture);
  ClearBonusNote();
  EXPECT_EQ(GetBonusNotePicture(), nullptr);
  EXPECT_EQ(GetBonusNoteImage(), nullptr);
  // Points of zero or less are refused with false.
  EXPECT_FALSE(AddScorePopup(0, 0, 0));
  EXPECT_FALSE(AddScorePopup(0, 0, -5));
}

// Points never carry the score past the largest one: a save with the top score and one more bonus keeps it,
// where a wrapped sum would be negative and never enter the high-score table.
TEST_F(BonusPlay, ScoreHeldAtTheLargestScore) {
  PlayLevel();
  // The cases lie around the edge: from 99 below the top 1000 points are cut to 99, from 100 below
  // 100 points just reach it, and from 101 below they end one short. The negative starts show that
  // the limit leaves ordinary sums alone, even from the lowest int.
  struct Case {
    int before, points, after;
  } cases[] = {{kMaxScore, 1, kMaxScore},
               {kMaxScore - 99, 1000, kMaxScore},
               {kMaxScore - 100, 100, kMaxScore},
               {kMaxScore - 101, 100, kMaxScore - 1},
               {-50, 100, 50},
               {INT32_MIN, kMaxScore, -1}};
  for (const Case& c : cases) {
    GetGameImpl()->score = c.before;
    // True even when the score is already at the top and cannot grow.
    EXPECT_TRUE(AddScorePopup(300, 200, c.points));
    EXPECT_EQ(GetGameImpl()->score, c.after) << c.before << " + " << c.points;
    EXPECT_EQ(LastPopup(), "+" + std::to_string(c.points)) << "the popup shows the points themselves";
  }
  // A bonus the hero takes adds its points the same way.
  GetGameImpl()->score = kMaxScore - 10;
  // Worth 1000 with only 10 left to the top, so 990 of its points must be dropped.
  MakeAt("1000_free", GetHero(0)->x, kFloorY);
  Frames(10);
  EXPECT_EQ(GetGameImpl()->score, kMaxScore);
}

TEST_F(BonusPlay, ScoreItemsAreWorthTheNumberBeforeTheirFirstUnderscore) {
  PlayLevel();
  const MiniVector<MiniString>& items = ScoreItemNames();
  ASSERT_EQ(items.Size(), 57u);
  struct Case {
    const char* name;
    int points;
  } cases[] = {{"10_green_pepper", 10},
               {"400_cherry", 400},
               {"1000_free", 1000},
               {"10000_crown_gold", 10000},
               {"950_icecream", 950}};
  for (const Case& c : cases) EXPECT_EQ(ScoreItemPoints(MiniString(c.name)), c.points) << c.name;
  for (const MiniString& item : items) {
    SCOPED_TRACE(item.CStr());
    // Each item is made twice, plain and with the "casket_" prefix. Both must end up with the
    // plain name, as the name is what the points are read from and what is saved.
    for (const std::string& type : {std::string(item.CStr()), "casket_" + std::string(item.CStr())}) {
      GameObject* object = MakeAt(type.c_str(), 300, 100);
      ASSERT_NE(object, nullptr);
      EXPECT_STREQ(object->name.CStr(), item.CStr());
      Bonus* bonus = dynamic_cast<Bonus*>(object);
      ASSERT_NE(bonus, nullptr);
      EXPECT_NE(bonus->picture, nullptr) << "every item has its picture";
      EXPECT_EQ(bonus->points, 0) << "the base's points stay 0: the item's count once";
      QueueRemoval(object);
    }
  }
}

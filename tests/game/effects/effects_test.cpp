// The small effect objects in the running game: the score popup's drift and end, the bubbles' speeds, fade and
// end at the water line, and the label's place in the view and its fade.
#include <gtest/gtest.h>

#include "base/common/property_block.h"
#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/effects/popup_hint.h"
#include "base/qv/game/effects/show_label.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/level/game_main.h"
#include "game/bonuses/bonus_fixture.h"

TEST_F(BonusPlay, AScorePopupShowsItsPointsInTheSmallFontAndRisesForThreeSeconds) {
  PlayLevel();
  int score = game->score;
  ASSERT_TRUE(AddScorePopup(300, 200, 100));
  EXPECT_EQ(game->score - score, 100);
  auto* popup = dynamic_cast<PopupHint*>(ObjectList[ObjectList.Size() - 1]);
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(popup->text.CStr(), "+100");
  EXPECT_STREQ(popup->name.CStr(), "popup_hints");
  EXPECT_EQ(popup->go_type, GO_POPUP);
  EXPECT_NE(popup->font, nullptr) << "the menu folder's small font";
  uint32_t id = popup->go_id;
  Frames(75);
  EXPECT_NEAR(popup->x, 300 + 20, 0.5f);
  EXPECT_NEAR(popup->y, 200 - 40, 0.5f);
  // Its life is looked at before it is counted down: gone in the step after the one that ends the 3 s.
  Frames(77);
  GameObject* gone = FindObjectById(id);
  EXPECT_TRUE(!gone || gone->vital_status == VITAL_DEAD) << "removed after 3 s";

  // A popup of a level block takes its text and font from the block; without a font, the small font.
  PropertyBlock block(MiniString("{\npopup_hints\nx=2\ny=2\ntext=hello\n}"));
  auto* placed = dynamic_cast<PopupHint*>(CreateObject("popup_hints", block));
  ASSERT_NE(placed, nullptr);
  EXPECT_STREQ(placed->text.CStr(), "hello");
  EXPECT_NE(placed->font, nullptr);
}

TEST_F(BonusPlay, BubblesRiseByTheirSizeFadeTowardsTheWaterLineAndVanishThere) {
  PlayLevel();
  SetBubbleSpeed(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(BubbleSpeed, 1.0f) << "raised to the minimum";
  SetBubbleSpeed(20, 1.0f);
  SetBubbleSurface(100);
  struct Case {
    int size;
    float low, high;  // times BubbleSpeed
  } cases[] = {{0, 0.8f, 1.0f}, {1, 1.8f, 2.0f}, {2, 2.8f, 3.0f}, {3, 3.8f, 4.0f}, {7, 3.8f, 4.0f}};
  for (const Case& c : cases)
    for (uint32_t seed = 1; seed < 40; ++seed) {
      SeedRandom(seed);
      Bubble* bubble = NewGameObject<Bubble>(300.0f, 400.0f, c.size);
      EXPECT_EQ(bubble->size, c.size & 3);
      EXPECT_GE(bubble->speed, c.low * 20 - 0.001f) << c.size;
      EXPECT_LE(bubble->speed, c.high * 20 + 0.001f) << c.size;
      QueueRemoval(bubble);
      FlushKillList();
    }

  Bubble* bubble = NewGameObject<Bubble>(300.0f, 400.0f, 0);
  FinishCreatedObject(bubble, GO_BUBBLE, 0, MiniString("bubble"));
  Frame(kStep);
  int lastAlpha = 256;
  uint32_t id = bubble->go_id;
  for (int i = 0; i < 1000 && FindObjectById(id) && bubble->vital_status != VITAL_DEAD; ++i) {
    EXPECT_LE(bubble->alpha, lastAlpha) << "fading as it rises";
    lastAlpha = bubble->alpha;
    Frame(kStep);
  }
  GameObject* gone = FindObjectById(id);
  EXPECT_TRUE(!gone || gone->vital_status == VITAL_DEAD) << "vanished at the water line";
  EXPECT_LE(lastAlpha, 10);

  // The flood's end takes every bubble with it.
  for (int i = 0; i < 5; ++i) FinishCreatedObject(NewGameObject<Bubble>(100.0f + i, 300.0f, i), GO_BUBBLE, 0, "bubble");
  EXPECT_EQ(CountOfKind(GO_BUBBLE), 5);
  RemoveAllBubbles();
  EXPECT_EQ(CountOfKind(GO_BUBBLE), 0);
}

TEST_F(BonusPlay, ALabelStandsAboveTheMiddleOfTheViewAndFadesOverItsLastThreeSecondsUnlessToldNotTo) {
  PlayLevel();
  struct Case {
    const char* what;
    const char* keys;
    // alpha at 1 s, at 6.5 s (1.5 s left) and whether it is gone after 8.1 s
    int alphaAt1, alphaAt6p5;
  } cases[] = {
      {"a warning of 8 s fades from 200 over its last 3 s", "life_time=8\nshow_duration=8\n", 200, 100},
      {"with show_duration 0 it keeps 200 to its end", "life_time=8\nshow_duration=0\n", 200, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PropertyBlock block(MiniString((std::string("{\nshow_label\nsprite_name=info_hurry_up\n") + c.keys + "}").c_str()));
    auto* label = dynamic_cast<ShowLabel*>(CreateObject("show_label", block));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->sprite, nullptr);
    EXPECT_EQ(label->draw_priority, 110000u);
    uint32_t id = label->go_id;
    Frames(50);
    EXPECT_EQ(label->alpha, c.alphaAt1);
    Rect view;
    display->GetViewRect(&view);
    int w = int(label->sprite->GetFrameWidth()), h = int(label->sprite->GetFrameHeight());
    EXPECT_EQ(label->x, view.left + (view.right - view.left - w) / 2);
    EXPECT_EQ(label->y, view.top + (view.bottom - view.top - h) / 2 - 64);
    Frames(275);
    EXPECT_NEAR(label->alpha, c.alphaAt6p5, 3);
    if (c.alphaAt1 == 200 && c.alphaAt6p5 == 100) Shot("label_fading.bmp");
    PropertyBlock saved;
    ASSERT_TRUE(label->SaveProperties(saved));
    EXPECT_STREQ(saved.GetValue("sprite_name").CStr(), "info_hurry_up");
    Frames(80);
    GameObject* gone = FindObjectById(id);
    EXPECT_TRUE(!gone || gone->vital_status == VITAL_DEAD);
  }
}

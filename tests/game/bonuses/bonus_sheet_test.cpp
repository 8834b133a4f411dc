// A contact sheet of every bonus, score item, star and chest stage, drawn by the game's own draw pass into the
// screen surface and left in the build tree with the list of what stands where.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/directdrawgraph/surface.h"
#include "base/qv/game/bonuses/bonus_generators.h"
#include "base/qv/game/effects/star.h"
#include "game/bonuses/bonus_fixture.h"

TEST_F(BonusPlay, EveryBonusScoreItemStarAndChestStageDrawsItsOwnPicture) {
  // The hero stands off to the right, away from the sheet.
  Play("insect", OpenMap(40, 20), "", 36, 18);
  std::vector<std::string> names;
  const ObjectRegistry& registry = GetObjectRegistry();
  for (uint32_t i = 0; i < registry.Size(); ++i) {
    const ObjectType& type = *registry[i].type;
    std::string name = type.name.CStr();
    // A star maker has no picture of its own (it turns into a star), and a chest item looks like its plain item.
    if (type.go_type != GO_BONUS || name.rfind("bonus_add_star_", 0) == 0 || name.rfind("casket_", 0) == 0) continue;
    names.push_back(name);
  }
  for (const char* star : {"star0", "star1", "star2", "star3"}) names.push_back(star);
  for (int lid = 0; lid < 4; ++lid) names.push_back("bf_casket");
  ASSERT_EQ(names.size(), 1u + 12u + 57u + 14u + 4u + 4u);

  constexpr int kColumns = 13, kCell = 64;
  std::vector<GameObject*> objects;
  std::string listing;
  int lid = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    float centreX = float(kCell / 2 + int(i % kColumns) * kCell),
          centreY = float(kCell / 2 + int(i / kColumns) * kCell);
    GameObject* object = MakeAt(names[i].c_str(), centreX, centreY, names[i] == "bf_casket" ? "amount=0\n" : "");
    ASSERT_NE(object, nullptr) << names[i];
    if (auto* chest = dynamic_cast<BonusCasketGen*>(object)) {
      chest->Activate(centreX, centreY, 0);
      chest->status = CASKET_OPEN;
      chest->lid_frame = lid++;
      chest->lid_timer = 100;
    }
    objects.push_back(object);
    listing += std::to_string(i / kColumns) + "," + std::to_string(i % kColumns) + " " + names[i] + "\n";
  }
  Frame(kStep);

  // The sheet alone: a black screen, everything in view, the game's draw pass.
  Surface* screen = display->GetScreen();
  screen->Fill(0, 0, 0);
  // Sprites draw only inside the display's view: the view is opened over the whole level for the sheet.
  Rect whole{0, 0, int(screen->GetWidth()), int(screen->GetHeight())};
  display->SetViewRect(&whole);
  ViewRect = GameRect{-200, -200, 2000, 2000};
  ASSERT_TRUE(DrawAllObjects());
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(names[i]);
    int left = int(i % kColumns) * kCell, top = int(i / kColumns) * kCell;
    int lit = 0;
    for (int y = top; y < top + kCell; y += 2)
      for (int x = left; x < left + kCell; x += 2) lit += PixelAt(screen, x, y) != 0;
    EXPECT_GT(lit, 20) << "drawn in its cell";
  }
  ASSERT_TRUE(screen->SaveBmp("bonus_sheet.bmp"));
  std::ofstream("bonus_sheet.txt") << listing;
  ASSERT_EQ(RunInTestFolder("mkdir -p '" TOFFEEDEN_SHOT_DIR
                            "' && cp bonus_sheet.bmp bonus_sheet.txt '" TOFFEEDEN_SHOT_DIR "/'"),
            0);
}

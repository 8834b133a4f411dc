// The bonus controller: the level's two bonus generators, fruit showers, and the rewards for kills.
#include "base/qv/game/level/bonus_control.h"

#include "base/common/fatal.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/surface.h"
#include "base/qv/game/bonuses/bonus_generators.h"
#include "base/qv/game/game_random.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/registry/object_registry.h"

namespace {

// Holds two generator objects for a level and turns game events into bonuses. ReInit builds both
// generators, OnKill moves one to the place of a kill and asks it for a child, SpawnCasket
// activates the other, and Clear deletes them. GameImpl::SpawnKillBonus decides which kills earn
// something. Block positions are in tiles of 32 pixels, which is why pixel positions are divided
// by 32 on the way in.
constexpr const char* kSourceFile = "base\\qv\\game\\game_main";
constexpr uint32_t kCasketSubtype = 44;

int ScreenWidth() {
  Surface* screen = GetGameImpl()->GetScreen();
  return screen ? static_cast<int>(screen->GetWidth()) : 0;
}

void DeleteGenerator(GameObject* generator) {
  if (generator->vital_status != VITAL_DEAD) QueueRemoval(generator);
  // The queue entry must go before the delete, or the queue would keep a pointer to a freed
  // object.
  ForgetQueuedRemoval(generator);
  delete generator;
}

}  // namespace

BonusControlling::BonusControlling() {
  // The list must not become empty: FruitShower takes a remainder by its size.
  for (const char* name : {"100_red_flower", "150_corn_cob", "200_dark_kebab", "200_fried_egg", "200_orange_flower",
                           "300_apple_green", "350_lemon", "400_cherry", "400_orange", "500_banana"})
    fruit_names.PushBack(MiniString(name));
}

BonusControlling::~BonusControlling() = default;

void BonusControlling::ReInit() {
  // Lets ReInit follow ReInit without losing the old generators.
  Clear();
  powerups_gen = NewGameObject<BonusStandardPowerupsGen>(EmptyPropertyBlock());
  if (!powerups_gen) OutOfMemory("BonusControlling::ReInit(): new BonusStandardPowerupsGen", kSourceFile, 0);
  // This generator is built directly and not through CreateObject, so its type, subtype and name
  // are given by hand.
  FinishCreatedObject(powerups_gen, GO_GENERATOR, 0, "standart_powerups_gen");

  PropertyBlock block;
  block.SetName("bf_casket");
  Surface* screen = GetGameImpl()->GetScreen();
  // Half the screen's width in tiles: 640 / 64 gives 10.
  block.SetFloat("x", screen ? static_cast<float>(static_cast<int>(screen->GetWidth()) / 64) : 20.0f);
  block.SetFloat("y", 1);
  casket_gen = CreateObject("bf_casket", block);
  if (!casket_gen || casket_gen->go_type != GO_GENERATOR || casket_gen->go_subtype != kCasketSubtype)
    OutOfMemory("BonusControlling::ReInit(): new CreateObject('bf_casket', bonus_gen_prop)", kSourceFile, 0);
}

void BonusControlling::Clear() {
  if (powerups_gen) DeleteGenerator(powerups_gen);
  if (casket_gen) DeleteGenerator(casket_gen);
  // The null pointers make OnKill and SpawnCasket return false until the next ReInit.
  powerups_gen = nullptr;
  casket_gen = nullptr;
}

bool BonusControlling::OnKill(float tileX, float tileY) {
  if (!powerups_gen) return false;
  powerups_gen->SetPosition(tileX, tileY);
  return powerups_gen->SpawnChild() != nullptr;
}

bool BonusControlling::SpawnCasket(float atX, float atY, int level) {
  // The cast gives null both for a cleared generator and for an object of another class.
  BonusCasketGen* casket = dynamic_cast<BonusCasketGen*>(casket_gen);
  if (!casket) return false;
  casket->Activate(atX, atY, level);
  return true;
}

void BonusControlling::FruitShower(float atX, float atY, int count) {
  // The lower limits keep the scatter on the screen: at 200 the smallest x is 0, and at 250 the
  // smallest y is 0. The right limit is applied last, so it wins on a screen narrower than 400.
  if (atX < 200) atX = 200;
  if (atY < 250) atY = 250;
  float right = static_cast<float>(ScreenWidth() - 200);
  if (atX > right) atX = right;
  for (int i = 0; i < count; ++i) {
    PropertyBlock block;
    // With atX 640 and a draw of 100 the fruit starts at pixel 540, tile 16.875.
    block.SetFloat("x", (atX + static_cast<float>(Random31() % 400) - 200) / 32);
    block.SetFloat("y", (atY - 250 + static_cast<float>(Random31() % 80)) / 32);
    block.SetInt("fall", 1);
    const MiniString& name = fruit_names[static_cast<uint32_t>(Random31()) % fruit_names.Size()];
    CreateObject(name.CStr(), block);
  }
}

void GameImpl::SpawnKillBonus(int kills, float atX, float atY) {
  if (kills % 3 == 0) bonus_controlling.OnKill(atX / 32, atY / 32);
  const char* ball = nullptr;
  // The largest step is tested first, as 600 kills divide by all three numbers and earn just the
  // yellow ball. The power-up above is separate, so kill 300 brings both.
  if (kills % 300 == 0)
    ball = "bonus_yellow_ball";
  else if (kills % 200 == 0)
    ball = "bonus_green_ball";
  else if (kills % 100 == 0)
    ball = "bonus_red_ball";
  if (!ball) return;
  // Made the way the registry makes it, at (x + 32, y - 64) in pixels.
  PropertyBlock block;
  block.SetName(ball);
  // A kill at (320, 256) puts the ball at tile (11, 6).
  block.SetFloat("x", (atX + 32) / 32);
  block.SetFloat("y", (atY - 64) / 32);
  if (!CreateObject(ball, block)) GameObjectCreateFailed();
  kill_blink_timer = 5;
}

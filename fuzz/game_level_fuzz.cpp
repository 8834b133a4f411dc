// Fuzz target: a level's text through the running game's loader (checks, tile map, blocks, objects, hero, first
// step), a few play steps and pictures, and the save writer over the result.
#include <cstddef>
#include <cstdint>

#include "base/directdrawgraph/graph.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/registry/object_registry.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  InitObjectTypes();
  // What the program gives the game before play: the engine service and a display (windowless here).
  static UtilImpl util;
  GetGraph()->SetUtil(&util);
  GetGraph()->CreateDisplay(nullptr, 640, 480, false, 16);
  GameImpl* game = GetGameImpl();
  game->SetUtil(&util);
  game->SetGraph(GetGraph());
  game->Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameImpl* game = GetGameImpl();
  bool fromSave = size > 0 && (data[0] & 1);
  if (game->LoadLevelText(MiniString(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size)), fromSave)) {
    float now = 1;
    for (int step = 0; step < 4; ++step) {
      game->Update(0.03f, now += 0.03f);
      game->Draw();
    }
    game->CheckLevelGoal(0, 0);
    game->Update(0.03f, now += 0.03f);
    // The program's folder does not exist, so the text is built but not written.
    game->SaveGame("no-such-folder\\fuzz.sav", "fuzz");
  }
  game->DestroyLevel();
  return 0;
}

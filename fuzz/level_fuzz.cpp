// Fuzz target: a level's text into its tile map, its land blocks and its objects, each written back.
#include <cstddef>
#include <cstdint>

#include "base/common/property_block.h"
#include "base/directdrawgraph/graph.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/game_object.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"
#include "base/qv/game/registry/object_registry.h"
#include "fuzz_log.h"

namespace {
// Registers the object types and the graph reader once, before the first input, because the blocks
// are turned into objects through them. Each input then becomes one Platform, and each block of
// its parsed file is tried both as land and as an object. The objects are deleted after the checks
// so that none carries over to the next input.
Graph* ReadGraph() { return GetGraph(); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DropTheLog();
  InitObjectTypes();
  SetGameServiceReaders(nullptr, ReadGraph);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform map(MiniString(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size)));
  const PropertyFile& file = map.level_file;
  for (uint32_t i = 0; i < file.BlockCount(); ++i) {
    const PropertyBlock& block = file.GetBlock(i);
    if (block.Name() == MiniString("land")) map.ReadLand(block);
    GameObject* object = CreateObject(block.Name().CStr(), block);
    if (!object) continue;
    PropertyBlock saved;
    object->SaveProperties(saved);
    map.LandTypeAt(static_cast<int>(object->x) / 32, static_cast<int>(object->y) / 32);
  }
  // Checked after the loop, so tiles changed by ReadLand must stay within 0 to 63 too.
  for (int k = 0; k < map.cols * map.rows; ++k)
    if (map.cells[k] < 0 || map.cells[k] > 63) __builtin_trap();
  DeleteAllObjects();
  return 0;
}

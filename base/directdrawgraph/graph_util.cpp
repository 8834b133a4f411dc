// The graphics layer's image search, world and mappings come from the factory's Util service; without one,
// names are paths as they stand, there is no world and no mapping, and the graphics log stays silent.
#include "base/directdrawgraph/graph_util.h"

#include <cstdarg>
#include <cstring>

#include "base/common/folders.h"
#include "base/directdrawgraph/graph_creator.h"
#include "base/framework/util.h"

namespace {
constexpr uint32_t kPathBuffer = 260;

Util* FactoryUtil() {
  GraphCreator* graph = LiveGraphCreator();
  return graph ? graph->GetUtil() : nullptr;
}
}  // namespace

ResolvedImage ResolveImageName(const char* name) {
  const char* text = name ? name : "";
  Util* util = FactoryUtil();
  // A name too long for the path buffer is not searched for: the service would cut it to fit, and the cut
  // name can be another picture's. As it stands it is too long to be read, so it stays not found.
  if (!util || strlen(text) >= kPathBuffer) return ResolvedImage{MiniString(text), LOCATION_NONE};
  char path[kPathBuffer];
  FileLocation location = util->ResolveImage(text, path, kPathBuffer);
  // Not found because the name itself leaves the data folder: the service hands back nothing to open.
  return ResolvedImage{MiniString(path), location, location == LOCATION_NONE && !StaysInsideDataFolder(text)};
}

MiniString CurrentWorld() {
  Util* util = FactoryUtil();
  return MiniString(util ? util->GetWorld() : "");
}

MiniString ImageMapping(const char* name) {
  Util* util = FactoryUtil();
  return MiniString(util && name ? util->GetMapping(name) : "");
}

void GraphLog(const char* format, ...) {
  Util* util = FactoryUtil();
  if (!util) return;
  va_list arguments;
  va_start(arguments, format);
  util->LogV(format, arguments);
  va_end(arguments);
}

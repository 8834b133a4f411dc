// The Util service's image search, current world and name mapping plug in here; until they do, names are paths
// as they stand, there is no world and no mapping. The graphics log speaks only while the factory holds a Util.
#include "base/directdrawgraph/graph_util.h"

#include <cstdarg>

#include "base/common/log.h"
#include "base/directdrawgraph/graph_creator.h"

ResolvedImage ResolveImageName(const char* name) { return ResolvedImage{MiniString(name ? name : ""), LOCATION_NONE}; }

MiniString CurrentWorld() { return MiniString(); }

MiniString ImageMapping(const char*) { return MiniString(); }

void GraphLog(const char* format, ...) {
  GraphCreator* graph = LiveGraphCreator();
  if (!graph || !graph->GetUtil()) return;
  va_list arguments;
  va_start(arguments, format);
  LogMessageV(format, arguments);
  va_end(arguments);
}

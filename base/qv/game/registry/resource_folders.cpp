// The resource-folder queue: pairs wait here until the running game has its Util service.
#include "base/qv/game/registry/resource_folders.h"

#include "base/framework/util.h"
#include "base/qv/game/game_context.h"

namespace {

// Sends name and folder pairs on at once, or holds them in a queue until Flush. The queue is a
// function-local static, built at first use, so a registrar constructed during another file's
// static initialisation finds it ready. Pairs leave it only through ClearQueue.
MiniVector<ResourceFolder>& Queue() {
  static MiniVector<ResourceFolder> queue;
  return queue;
}

}  // namespace

ResourceFolderRegistrar::ResourceFolderRegistrar(const char* name, const char* folder) {
  if (Util* util = GetGameUtil()) {
    util->SetMapping(name, folder);
    return;
  }
  Queue().PushBack(ResourceFolder{MiniString(name), MiniString(folder)});
}

bool ResourceFolderRegistrar::Flush() {
  Util* util = GetGameUtil();
  if (!util) return false;
  for (const ResourceFolder& pair : Queue()) util->SetMapping(pair.name.CStr(), pair.folder.CStr());
  return true;
}

const MiniVector<ResourceFolder>& ResourceFolderRegistrar::Queued() { return Queue(); }

void ResourceFolderRegistrar::ClearQueue() { Queue().Clear(); }

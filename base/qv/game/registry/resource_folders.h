// The world folders of pictures that must be found while another world is current, handed to the Util service.
#pragma once

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"

struct ResourceFolder {
  MiniString name;
  MiniString folder;
};

class ResourceFolderRegistrar {
 public:
  // Passes the pair to Util::SetMapping at once when the running game has its Util service; otherwise queues it.
  ResourceFolderRegistrar(const char* name, const char* folder);

  // Sends every queued pair, in order, to Util::SetMapping; false without a Util service. The queue stays, so a
  // repeated call sends the same mappings again.
  static bool Flush();
  static const MiniVector<ResourceFolder>& Queued();
  static void ClearQueue();
};

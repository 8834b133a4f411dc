// Makes the replay of one level by searching over the real game: from each place where the hero stands still it
// tries a set of moves (walk, jump, throw a rainbow, climb it and jump off), each in a copy of the process made by
// fork(), and goes on from the best place found so far, every place kept as a frozen copy of the process. A replay
// is done when the goal is reached after a monster was killed by a rainbow and a bonus taken (in a boss's room the
// goal is the boss beaten); it is then played once more from the start, pictures included, to check it.
//
//   make_replays <data folder> <level file> <hero boy|girl> <out file> [seconds]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/replay/replay_search.h"
#include "tools/replay/replay_stage.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: make_replays <data folder> <level file> <boy|girl> <out file> [seconds]\n");
    return 2;
  }
  const std::string dataDir = argv[1], level = argv[2], hero = argv[3], outPath = argv[4];
  const int seconds = argc > 5 ? atoi(argv[5]) : 1800;
  char folder[] = "/tmp/make_replays.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  // The install folder goes when the tool ends; its data folder holds links, which go without their targets.
  struct RemoveAtEnd {
    std::string path;
    ~RemoveAtEnd() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } install{folder};
  std::string error;
  if (!ReplayStage::Install(folder, dataDir, level, error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string bestPath = outPath + ".best";
  // Some monsters take their cue from the frame they were last drawn with, so a way found without pictures may
  // play otherwise with them; the search is then made again with every picture drawn, which is slower.
  for (bool pictures : {false, true}) {
    std::string text = FindReplay(level, hero, seconds, pictures, bestPath);
    if (text.empty()) {
      fprintf(stderr, "%s: no way to the goal was found; the best way found is in %s\n", level.c_str(),
              bestPath.c_str());
      return 1;
    }
    if (!PlaysAsTheTestsPlayIt(text, level)) continue;
    FILE* out = fopen(outPath.c_str(), "wb");
    if (!out) return 1;
    fputs(text.c_str(), out);
    fclose(out);
    unlink(bestPath.c_str());
    fprintf(stderr, "%s: replay written to %s\n", level.c_str(), outPath.c_str());
    return 0;
  }
  return 1;
}

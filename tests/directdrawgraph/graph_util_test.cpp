// The graphics factory with the Util service: pictures found by the image search, with their folder and alias
// texts, and as plain paths while no service is set.
#include "base/directdrawgraph/graph_util.h"

#include <gtest/gtest.h>

#include <string>

#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/util.h"
#include "support/test_folder.h"

namespace {

std::string Data() { return TestFolderProgramPath() + "data\\"; }

TEST(GraphUtil, PicturesAreFoundByTheUtilImageSearch) {
  ASSERT_EQ(RunInTestFolder("mkdir -p data/insect data/default data/monsters && "
                            "convert -size 8x4 xc:red BMP3:data/insect/bee.bmp && "
                            "convert -size 16x4 xc:blue BMP3:data/default/bee.bmp && "
                            "convert -size 4x4 xc:green data/default/tree.tga && "
                            "convert -size 2x2 xc:white BMP3:data/monsters/spider.bmp"),
            0);
  Graph* graph = GetGraph();
  Surface* plain = graph->GetSurface("bee", false);
  EXPECT_EQ(plain->GetWidth(), 0u) << "no service: the name is a path, and there is no such file";
  plain->Release();

  // The longest path there may be, and a name that is that path and more: cut to fit, it would read the picture.
  std::string longest = "d\\e\\" + std::string(251, 'p') + ".bmp", tooLong = longest + ".tga";
  ASSERT_EQ(RunInTestFolder("mkdir -p d/e && convert -size 2x2 xc:red BMP3:d/e/" + std::string(251, 'p') + ".bmp"), 0);

  Util* util = GetUtil();
  util->SetWorld("insect");
  util->SetMapping("spider", "monsters");
  graph->SetUtil(util);
  const struct {
    const char* name;
    uint32_t width;
    const char* folder;
    const char* alias;
    std::string file;
  } cases[] = {
      {"bee", 8, "insect", "", Data() + "insect\\bee.bmp"},
      {"tree", 4, "default", "", Data() + "default\\tree.tga"},
      {"spider", 2, "", "monsters", Data() + "monsters\\spider.bmp"},
      {"ghost", 0, "", "", "ghost"},
      {longest.c_str(), 2, "", "", longest},
      {tooLong.c_str(), 0, "", "", tooLong},
  };
  for (const auto& c : cases) {
    ResolvedImage found = ResolveImageName(c.name);
    EXPECT_EQ(std::string(found.path.CStr()), c.file) << c.name;
    Surface* surface = graph->GetSurface(c.name, false);
    EXPECT_EQ(surface->GetWidth(), c.width) << c.name;
    EXPECT_STREQ(surface->GetFolder(), c.folder) << c.name;
    EXPECT_STREQ(surface->GetAlias(), c.alias) << c.name;
    surface->Release();
  }
  EXPECT_STREQ(CurrentWorld().CStr(), "insect");
  EXPECT_NE(ReadTestFile("test.log").find("load sur. file " + Data() + "insect\\bee.bmp\n"), std::string::npos);
  graph->SetUtil(nullptr);
  EXPECT_STREQ(CurrentWorld().CStr(), "");
}

}  // namespace

// The built program on files no real install holds, run by script: a help page whose sprite has the widest frame
// range, and a first level whose map has more cells than a screen can sensibly take.
#include <string>

#include "program_fixture.h"

namespace {

const char* const kNewGame = "at 12 key enter press\nat 16 key enter press\nat 60 key space press\n";

}  // namespace

// The help page shows (its sprite at some frame, or none) and the program goes on to the menu and quits.
TEST(HostileFiles, AHelpSpriteOfTheWidestFrameRangeShowsTheHelp) {
  Install();
  WriteTestFile("data/menu/help_page0.cfg",
                "{\nsprite\nx=100\ny=100\nsrc=default\\boy_run\nframe_begin=0\nframe_end=-2147483648\n"
                "anim_type=forward_back\n}\n"
                "{\nsprite\nx=300\ny=100\nsrc=default\\boy_run\nframe_begin=2147483647\nframe_end=-2147483648\n"
                "anim_type=cyclic\n}\n"
                "{\nstring\nx=100\ny=300\ntext=STILL SHOWN\nfont=middle_font\ncolor_r=255\ncolor_g=255\ncolor_b=0\n}\n"
                "#\nline one\n#\n");
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + "at 12 key f1 press\nat 16 shot s/help.bmp\nat 30 shot s/later.bmp\n"
                                                "at 32 key esc press\nat 36 shot s/menu.bmp\nat 40 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  Shot help("s/help.bmp"), menu("s/menu.bmp");
  ASSERT_TRUE(help.Valid());
  EXPECT_GT(help.Count(100, 300, 300, 330, [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 60; }), 20)
      << "the page's string";
  EXPECT_EQ(SelectedRow(menu), 0) << "Esc returns to the main menu";
  KeepShot("s/help.bmp", "help_widest_frame_range.bmp");
}

// A first level of 600 x 600 cells (each side allowed, the whole a 737 MiB screen) is refused before its screen is
// made: the game leaves play as after any refused level, and the program goes on.
TEST(HostileFiles, ALevelOfTooManyCellsIsRefusedAndPlayIsLeft) {
  Install();
  std::string level = ReadTestFile("data/levels/01.lev");
  std::string map;
  for (int row = 0; row < 600; ++row) map += std::string(600, row == 599 ? 'X' : '0') + "\n";
  ASSERT_EQ(RunInTestFolder("rm data/levels/01.lev"), 0);
  WriteTestFile("data/levels/01.lev", level.substr(0, level.find('#')) + "#\n" + map + "#\n]\n");
  ASSERT_EQ(RunScript(std::string(kSkipIntro) + kNewGame +
                      "at 100 shot s/after.bmp\nat 110 key enter press\nat 130 shot s/later.bmp\nat 140 key f10 press\n"
                      "at 150 key f10 press\n"),
            0)
      << ReadTestFile("stderr.txt");
  std::string log = ReadTestFile("test.log");
  EXPECT_TRUE(
      InOrder(log, {"GameImpl::LoadLevel NOT LOAD LEVEL", "GameImpl::LoadLevel failed level = 0, leaving play"}))
      << log;
  EXPECT_FALSE(Has(log, "GameImpl::LoadLevel ok")) << log;
  KeepShot("s/after.bmp", "level_of_too_many_cells_refused.bmp");
}

// The help pages: files read in byte order into pages of elements and text lines, picture names kept inside the
// data folder, the sprites' animation, and the screen's buttons by keys and the mouse.
#include "base/menu/help.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/common/folders.h"
#include "base/common/property_block.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/frame_timer.h"
#include "base/platform/key_state.h"
#include "support/test_folder.h"
#include "window_fixture.h"

using namespace platform;

namespace {

// The menu the help returns to.
class ParentMenu : public Menu {
 public:
  ParentMenu() : Menu("", "", 0, 0, nullptr) {}
  void OnMouseMove(int32_t, int32_t) override {}
  void OnClick(int32_t, int32_t, bool) override {}
};

// The previous, back and next buttons, 140 x 40, at (40, 420), (250, 420) and (456, 420).
constexpr int kButtonY = 440, kPrevX = 100, kBackX = 300, kNextX = 500;

// Each test runs on a fresh fixture object, so parent starts without children and help starts null
// until Open() is called. The fixture never deletes help itself after passing it to parent.Add().
class HelpTest : public testing::Test {
 protected:
  // Plain buttons are blue and their "_a" pictures yellow, so one pixel read inside a button tells
  // whether it is drawn, and whether it is drawn focused. A failed assertion in here makes the
  // framework skip the test body.
  void SetUp() override {
    for (const char* button : {"button/prev", "button/back", "button/next"}) {
      WriteMenuPicture(button, 140, 40, kBlue);
      WriteMenuPicture(std::string(button) + "_a", 140, 40, kYellow);
    }
    ASSERT_NE(OpenWindowDisplay(), nullptr) << platform::VideoError();
  }
  static void WritePage(const std::string& name, const std::string& text) { WriteTestFile("data/menu/" + name, text); }
  // The help as the main menu builds it, made current.
  MenuHelpScreen* Open() {
    // Tests write their page files before calling this. Activate() makes the screen the current
    // menu, which the MenuKey, MenuClick and MenuMouseMove calls in the tests rely on.
    help = new MenuHelpScreen("label\\help", 165, 246, &parent);
    parent.Add(help);
    help->Activate();
    help->Update();
    return help;
  }
  // The cast is unchecked: i must be below ChildCount() and help must already be set by Open().
  MenuHelpPage* Page(int i) { return static_cast<MenuHelpPage*>(help->Child(i)); }

  ParentMenu parent;
  MenuHelpScreen* help = nullptr;
};

// Each key in keys must end with its own line feed, because the closing brace is appended
// directly: Block("image", "x=5\n") gives "{\nimage\nx=5\n}\n".
std::string Block(const std::string& name, const std::string& keys) { return "{\n" + name + "\n" + keys + "}\n"; }

}  // namespace

TEST_F(HelpTest, PagesInByteOrderOfTheirFileNames) {
  // The number goes into text_x0 as well as into the file name, so that the order check can tell
  // which file a page came from.
  for (const char* n : {"1", "2", "10"})
    WritePage(std::string("help_page") + n + ".cfg", Block("options", std::string("text_x0=") + n + "\n") + "#\n#\n");
  // This name lacks the help_page prefix. If it were picked up, the count would be 4 and a page
  // would carry 99.
  WritePage("other.cfg", Block("options", "text_x0=99\n"));
  Open();
  ASSERT_EQ(help->ChildCount(), 3);
  EXPECT_EQ(GetHelpPageCount(), 3);
  // In "help_page1.cfg" and "help_page10.cfg" the first difference is '.' against '0', and '.' is
  // the smaller byte, so 1 comes before 10. Then '1' is smaller than '2', so 10 comes before 2.
  const int order[] = {1, 10, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Page(i)->textX0, order[i]);
    // The page number is the position in the sorted list counted from 1, not the number in the
    // file name: help_page10.cfg is page 2.
    EXPECT_EQ(Page(i)->pageNumber, i + 1);
  }
}

TEST_F(HelpTest, PageKeysTextLinesAndElements) {
  // The page text starts right after the first '#', so "\nA\n\nB" splits into an empty line, "A"
  // and another empty line. "B" has no line feed behind it and is dropped.
  WritePage("help_page1.cfg",
            Block("options", "text_x0=12\ntext_y0=-30\ntext_color_r=300\ntext_font=middle_font\n") +
                Block("options", "text_y0=40\ntext_color_g=\n") + Block("image", "x=5\ny=6\nsrc=pic\n") +
                Block("sprite", "x=1\nsrc=default\\boy_run\nframe_begin=2\nframe_end=5\nanim_type=forward_back\n") +
                Block("string", "x=7\ny=8\ntext=Hello\ncolor_b=-1\nfont=small_font\n") + Block("String", "text=no\n") +
                Block("unknown", "x=1\n") + "#\nA\n\nB#");
  Open();
  MenuHelpPage* page = Page(0);
  EXPECT_EQ(page->textX0, 12);
  EXPECT_EQ(page->textY0, 40) << "a later options block overrides key by key";
  // 300 is 256 + 44, so 44 is left.
  EXPECT_EQ(page->textRed, 44) << "300 keeps its low 8 bits";
  EXPECT_EQ(page->textGreen, 255) << "an empty value keeps what it had";
  ASSERT_EQ(page->lines.Size(), 3u) << "what follows the last line feed is not shown";
  EXPECT_STREQ(page->lines[0].CStr(), "");
  EXPECT_STREQ(page->lines[1].CStr(), "A");
  EXPECT_STREQ(page->lines[2].CStr(), "");
  ASSERT_EQ(page->elements.Size(), 3u) << "block names are case-sensitive; unknown ones are skipped";
  auto* image = dynamic_cast<MenuHelpImage*>(page->elements[0]);
  auto* sprite = dynamic_cast<MenuHelpSprite*>(page->elements[1]);
  auto* string = dynamic_cast<MenuHelpString*>(page->elements[2]);
  // dynamic_cast gives null for an element of another type, so this must stop the test before the
  // pointers are used below.
  ASSERT_TRUE(image && sprite && string);
  EXPECT_EQ(image->x, 5);
  EXPECT_EQ(image->y, 6);
  EXPECT_EQ(std::string(image->picture.name.CStr()), std::string(GetMenuPath().CStr()) + "pic");
  // The sprite block has no y key, so the coordinate falls back to 0.
  EXPECT_EQ(sprite->y, 0);
  EXPECT_EQ(sprite->animType, kAnimForwardBack);
  // The starting value is frame_begin even for forward_back, although FrameAt() begins that
  // animation at its last frame.
  EXPECT_EQ(sprite->currentFrame, 2);
  EXPECT_STREQ(string->text.CStr(), "Hello");
  // -1 goes through the same low 8 bits rule as the red value above: all eight bits are set, which
  // is 255.
  EXPECT_EQ(string->blue, 255);
  EXPECT_TRUE(string->named);
}

TEST_F(HelpTest, SpriteFramesAtTenASecond) {
  PropertyBlock block(MiniString("sprite\nsrc=default\\s\nframe_begin=2\nframe_end=5\nanim_type=forward_back\n"));
  MenuHelpSprite forwardBack(block);
  // The same block is altered between the constructions. This works only because a sprite takes
  // its values in its constructor; forwardBack must not change when the block does.
  block.SetValue("anim_type", "cyclic");
  MenuHelpSprite cyclic(block);
  block.SetValue("anim_type", "sideways");
  MenuHelpSprite other(block);
  block.SetValue("frame_begin", "5");
  block.SetValue("frame_end", "2");
  MenuHelpSprite downwards(block);
  block.SetValue("frame_end", "5");
  MenuHelpSprite still(block);
  std::vector<int> fb, cy, ot, dw, st;
  for (int tick = 0; tick < 8; ++tick) {
    // The extra 0.05 puts each sample in the middle of its tenth of a second, so float rounding
    // cannot tip it into the neighbouring frame.
    float t = tick * 0.1f + 0.05f;
    fb.push_back(forwardBack.FrameAt(t));
    cy.push_back(cyclic.FrameAt(t));
    ot.push_back(other.FrameAt(t));
    dw.push_back(downwards.FrameAt(t));
    st.push_back(still.FrameAt(t));
  }
  // Four frames give a period of 6 ticks, because the two ends are not repeated: 5 4 3 2 down, 3 4
  // up, then 5 again at tick 6.
  EXPECT_EQ(fb, (std::vector<int>{5, 4, 3, 2, 3, 4, 5, 4}));
  // The frame is 2 + tick % 4, so tick 4 is back at 2.
  EXPECT_EQ(cy, (std::vector<int>{2, 3, 4, 5, 2, 3, 4, 5}));
  EXPECT_EQ(ot, cy) << "another word keeps cyclic";
  // Begin 5 and end 2 lie 3 apart, which still makes four frames, but they are counted up from 5,
  // so frame 2 is never shown.
  EXPECT_EQ(dw, (std::vector<int>{5, 6, 7, 8, 5, 6, 7, 8})) << "upwards from the first frame";
  // Equal ends make an animation of one frame. The round brackets matter: they build eight
  // elements of value 5, where braces would build the two elements 8 and 5.
  EXPECT_EQ(st, std::vector<int>(8, 5));
}

// A page may hold any 32-bit frame numbers: wide ranges neither trap nor overflow, and frames past the int
// range are held at its end.
TEST_F(HelpTest, SpriteFramesOfAnyRangeNeitherTrapNorOverflow) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  struct Case {
    int32_t first, last;
    const char* type;
    std::vector<int32_t> frames;  // at ticks 0, 1 and 2
  };
  // For 0 to kMin the distance is 2^31, so forward_back starts at 0 + 2^31, one past kMax, and is
  // held at kMax. Tick 1 is 2^31 - 1, which is kMax itself, and tick 2 is kMax - 1. Starting from
  // kMax, every later frame lies past the range, hence the repeated kMax.
  for (const Case& c :
       {Case{0, kMin, "forward_back", {kMax, kMax, kMax - 1}}, Case{kMax, kMin, "forward_back", {kMax, kMax, kMax}},
        Case{kMin, kMax, "forward_back", {kMax, kMax - 1, kMax - 2}},
        Case{kMin, kMax, "cyclic", {kMin, kMin + 1, kMin + 2}}, Case{kMax, kMin, "cyclic", {kMax, kMax, kMax}},
        Case{0, kMin, "cyclic", {0, 1, 2}}}) {
    PropertyBlock block(MiniString(("sprite\nframe_begin=" + std::to_string(c.first) +
                                    "\nframe_end=" + std::to_string(c.last) + "\nanim_type=" + c.type + "\n")
                                       .c_str()));
    MenuHelpSprite sprite(block);
    std::vector<int32_t> frames;
    for (int tick = 0; tick < 3; ++tick) frames.push_back(sprite.FrameAt(tick * 0.1f + 0.05f));
    EXPECT_EQ(frames, c.frames) << c.first << " " << c.last << " " << c.type;
  }
  // Far into a run (or a clock gone wrong) the frame stays within the animation.
  PropertyBlock block(MiniString("sprite\nframe_begin=2\nframe_end=5\nanim_type=forward_back\n"));
  MenuHelpSprite sprite(block);
  // Converting a float that is too large, infinite or not a number to an integer is undefined in
  // C++, so these times have to be dealt with before any conversion. Only the range is checked,
  // since no particular frame is expected.
  for (float t : {1e9f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    int32_t frame = sprite.FrameAt(t);
    EXPECT_TRUE(frame >= 2 && frame <= 5) << t << ": " << frame;
  }
}

// On screen: a sheet of eight frames of 16 x 16, each one colour (the mirrored copy below them makes the grid
// 4 x 4), drawn as the frame timer runs.
TEST_F(HelpTest, APageSpriteShowsItsFramesOnScreenAsTheClockRuns) {
  // The eight colours must differ from each other and from black, because the test turns a screen
  // pixel back into a frame number by looking it up here.
  const uint16_t colours[8] = {kRed, kGreen, kBlue, kWhite, kYellow, kCyan, kMagenta, kGrey};
  // Frames are numbered row by row: the pixel at (40, 20) is in row 1, column 2, so it takes
  // colour 1 * 4 + 2 = 6.
  WritePicture("data/menu/frames.bmp", 64, 32, [&](int x, int y) { return colours[y / 16 * 4 + x / 16]; });
  Surface* screen = GetGraph()->GetDisplay()->GetScreen();
  struct Case {
    const char* type;
    std::vector<int> frames;  // at 0.05, 0.15, ... seconds
  } cases[] = {{"cyclic", {1, 2, 3, 4, 5, 6, 1, 2, 3}}, {"forward_back", {6, 5, 4, 3, 2, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MenuHelpSprite sprite(PropertyBlock(MiniString(
        (std::string("sprite\nx=100\ny=50\nsrc=menu\\frames\ncol=4\nrow=4\nframe_begin=1\nframe_end=6\nanim_type=") +
         c.type + "\n")
            .c_str())));
    std::vector<int> shown;
    for (size_t tick = 0; tick < c.frames.size(); ++tick) {
      // The sprite is given no time of its own, so the global frame timer has to be set before
      // each Draw().
      GetFrameTimer()->currentTime = float(tick) * 0.1f + 0.05f;
      // Without clearing, a frame that failed to draw would leave the previous one on screen and
      // be read as shown.
      screen->Fill(0, 0, 0);
      ASSERT_TRUE(sprite.Draw(0, 0));
      // (108, 58) is the middle of a 16 x 16 frame placed at (100, 50). A colour outside the list,
      // such as the cleared black, is recorded as -1.
      const uint16_t* found = std::find(colours, colours + 8, screen->GetPixel(108, 58));
      shown.push_back(found == colours + 8 ? -1 : int(found - colours));
    }
    EXPECT_EQ(shown, c.frames);
  }
}

// Names from a page stay inside the data folder; a grid without columns or rows has no frames to show.
TEST_F(HelpTest, PictureNamesThatLeaveTheDataFolderCountAsMissing) {
  const std::string data = GetDataPath().CStr(), menu = GetMenuPath().CStr();
  struct Case {
    const char* src;
    std::string path;  // empty: missing
  };
  // Image names start from data/menu, one level below the data folder, so a single ".." is still
  // inside and two are not. "a\..\..\..\b" goes one level down and three up, which ends above the
  // data folder.
  for (const Case& c : {Case{"pic", menu + "pic"}, Case{"..\\default\\r0004", data + "default\\r0004"},
                        Case{"../default/r0004", data + "default/r0004"}, Case{"sub\\..\\x", data + "x"},
                        Case{"..\\..\\outside", ""}, Case{"..\\..", ""}, Case{"\\etc\\passwd", ""},
                        Case{"/etc/passwd", ""}, Case{"a\\..\\..\\..\\b", ""}, Case{"", ""}}) {
    PropertyBlock block(MiniString((std::string("image\nsrc=") + c.src + "\n").c_str()));
    MenuHelpImage image(block);
    EXPECT_EQ(std::string(image.picture.name.CStr()), c.path) << c.src;
  }
  // Sprite names start from the data folder itself, as in "menu\frames" above, so here a single
  // ".." already leaves it.
  for (const char* src : {"..\\outside", "/tmp/x"}) {
    PropertyBlock block(MiniString((std::string("sprite\nsrc=") + src + "\n").c_str()));
    EXPECT_FALSE(MenuHelpSprite(block).named) << src;
    PropertyBlock font(MiniString((std::string("string\nfont=") + src + "\n").c_str()));
    EXPECT_FALSE(MenuHelpString(font).named) << src;
  }
  // The page is built directly from its file, without a help screen, so the file is simply
  // rewritten between the two constructions.
  WritePage("help_page9.cfg", Block("options", "text_font=..\\..\\evil\n"));
  EXPECT_FALSE(MenuHelpPage("help_page9.cfg", nullptr, 1).textFontNamed);
  WritePage("help_page9.cfg", Block("options", "text_font=big_font\n"));
  EXPECT_TRUE(MenuHelpPage("help_page9.cfg", nullptr, 1).textFontNamed);
  // The picture name is acceptable here, so the grid alone is what makes named false.
  for (const char* grid : {"col=0\n", "row=0\n", "col=-3\n"}) {
    PropertyBlock block(MiniString((std::string("sprite\nsrc=default\\s\n") + grid).c_str()));
    EXPECT_FALSE(MenuHelpSprite(block).named) << grid;
  }
}

// A page with a missing picture, a refused one and a damaged block draws what it can; the refused picture, which
// exists outside the data folder, is never read.
TEST_F(HelpTest, DamagedPageDrawsWhatItCan) {
  // This lands beside the data folder, exactly where "..\..\outside" leads from data/menu. If the
  // name were followed, the pixel at (310, 110) would be red.
  WritePicture("outside.bmp", 20, 20, [](int, int) { return kRed; });
  WriteMenuPicture("pic", 20, 20, kGreen);
  WritePage("help_page1.cfg",
            Block("image", "x=100\ny=100\nsrc=pic\n") + Block("image", "x=200\ny=100\nsrc=missing\n") +
                Block("image", "x=300\ny=100\nsrc=..\\..\\outside\n") + "{\nimage\nx=400\ny=100\nsrc=pic\n");
  Open();
  ASSERT_EQ(help->ChildCount(), 1);
  Surface* screen = GetMenuScreenSurface();
  screen->Fill(0, 0, 0);
  EXPECT_TRUE(help->Draw());
  EXPECT_EQ(screen->GetPixel(110, 110), kGreen);
  EXPECT_EQ(screen->GetPixel(210, 110), 0);
  EXPECT_EQ(screen->GetPixel(310, 110), 0);
  // A black pixel only shows that nothing was drawn, so the log is searched for the name as well.
  EXPECT_EQ(ReadTestFile("test.log").find("outside"), std::string::npos);
}

TEST_F(HelpTest, ButtonsKeysAndMouse) {
  for (const char* n : {"1", "2", "3"}) WritePage(std::string("help_page") + n + ".cfg", "#\n#\n");
  Open();
  EXPECT_EQ(help->focused, MenuHelpScreen::kNext);
  struct Step {
    const char* what;
    // -2 stands for one menu update.
    int key;  // 0: a click at x, -1: a move to x
    int x;
    // The page counts from 0, unlike pageNumber. The focus is 1 for previous, 2 for back and 3 for
    // next.
    int page, focused;
  };
  using S = Step;
  // Every step starts from the state the one before left, so the rows cannot be reordered. Paging
  // to the last page leaves the focus on the now hidden next until an update moves it to back. The
  // click on previous returns to page 1, which makes next available again for the click after it.
  const Step steps[] = {
      S{"Left to back", VK_LEFT, 0, 0, 2},
      S{"no previous on the first page", VK_LEFT, 0, 0, 2},
      S{"Right to next", VK_RIGHT, 0, 0, 3},
      S{"Enter on next", VK_RETURN, 0, 1, 3},
      S{"Space on next", VK_SPACE, 0, 2, 3},
      S{"the update takes the focus off next", -2, 0, 2, 2},
      S{"Right stops at back", VK_RIGHT, 0, 2, 2},
      S{"Up pages back", VK_UP, 0, 1, 2},
      S{"Home", VK_HOME, 0, 0, 2},
      S{"Up stays on the first page", VK_UP, 0, 0, 2},
      S{"End", VK_END, 0, 2, 2},
      S{"Down stays on the last page", VK_DOWN, 0, 2, 2},
      S{"Page Down does nothing", VK_NEXT, 0, 2, 2},
      S{"hover on the hidden next", -1, kNextX, 2, 2},
      S{"hover on previous", -1, kPrevX, 2, 1},
      S{"click on previous", 0, kPrevX, 1, 1},
      S{"click on next", 0, kNextX, 2, 3},
      S{"click on the hidden next", 0, kNextX, 2, 3},
  };
  for (const Step& s : steps) {
    if (s.key == 0) {
      MenuClick(s.x, kButtonY, false);
    } else if (s.key == -1) {
      MenuMouseMove(s.x, kButtonY);
    } else if (s.key == -2) {
      MenuUpdate(0.01f, 0.0f);
    } else {
      MenuKey(s.key, true);
    }
    EXPECT_EQ(help->selected, s.page) << s.what;
    EXPECT_EQ(help->focused, s.focused) << s.what;
    EXPECT_EQ(GetCurrentMenu(), help) << s.what;
  }
  MenuClick(kBackX, kButtonY, false);
  EXPECT_EQ(GetCurrentMenu(), &parent) << "back";
  // The same screen object is activated again, so its selection is still the last page the steps
  // reached.
  help->Activate();
  EXPECT_EQ(help->selected, 2) << "the page survives leaving";
  MenuKey(VK_ESCAPE, true);
  EXPECT_EQ(GetCurrentMenu(), &parent);
}

TEST_F(HelpTest, WithoutPageFilesOnlyBackRemains) {
  Open();
  EXPECT_EQ(help->ChildCount(), 0);
  EXPECT_EQ(GetHelpPageCount(), 0);
  MenuUpdate(0.01f, 0.0f);
  EXPECT_EQ(help->focused, MenuHelpScreen::kBack);
  MenuKey(VK_RIGHT, true);
  MenuKey(VK_DOWN, true);
  EXPECT_EQ(help->focused, MenuHelpScreen::kBack);
  // With no children, 0 is not a valid index, so code that uses selected has to check ChildCount()
  // first.
  EXPECT_EQ(help->selected, 0);
  // On screen only the back button, focused.
  Surface* screen = GetGraph()->GetDisplay()->GetScreen();
  screen->Fill(0, 0, 0);
  help->Draw();
  // The point lies inside the back button, which spans 250 to 390 across and 420 to 460 down.
  // Yellow is its focused picture.
  EXPECT_EQ(screen->GetPixel(kBackX, kButtonY), kYellow);
  EXPECT_EQ(screen->GetPixel(kPrevX, kButtonY), 0);
  EXPECT_EQ(screen->GetPixel(kNextX, kButtonY), 0);
  MenuKey(VK_RETURN, true);
  EXPECT_EQ(GetCurrentMenu(), &parent);
}

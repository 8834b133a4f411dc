// The help pages: the element kinds, reading a page file, and the help screen with its buttons, keys and mouse.
#include "base/menu/help.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "base/common/fatal.h"
#include "base/common/file_list.h"
#include "base/common/folders.h"
#include "base/common/property_block.h"
#include "base/common/property_file.h"
#include "base/common/text_numbers.h"
#include "base/directdrawgraph/font.h"
#include "base/directdrawgraph/sprite.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/frame_timer.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

// Turns page files into page objects once, when the help menu is built, and then draws the
// selected page. A registrar fills a table of creators by block name before main; each page looks
// its blocks up there, keeps the elements made and draws them under its lines of text. The same
// screen object is an entry of its parent menu and, when current, the full help screen. There
// selected says which page shows and focused which button is lit. Names read from page files pass
// through InsideDataFolder, and one it turns down leaves that picture or font undrawn.
constexpr const char* kUnit = "base\\menu\\help";
constexpr int32_t kScreenWidth = 640, kScreenHeight = 480;
constexpr int32_t kCaptionX = 165, kCaptionY = 10;
constexpr int32_t kCounterX = 564, kCounterY = 16;
constexpr int32_t kLineSpacing = 24;
constexpr int32_t kPrevX = 40, kBackX = 250, kNextX = 456, kButtonsY = 420;
constexpr int32_t kDefaultGrid = 4;

// Must stay above elementKindsRegistrar: objects of one file are built in order and destroyed in
// reverse, so the list exists both when the registrar fills it and when it clears it.
MiniVector<MenuHelpElementKind> elementKinds;
// Set once the pages are built; they read it when they draw, not in their constructor, where it is
// not yet known.
int32_t helpPageCount = 0;

const MiniString& Value(const PropertyBlock& block, const char* key) { return block.GetValue(key); }
int32_t IntValue(const PropertyBlock& block, const char* key, int32_t fallback) {
  const MiniString& text = Value(block, key);
  return text.Empty() ? fallback : TextToInt(text.CStr());
}
// Only the low 8 bits are kept: 256 gives 0 and -1 gives 255. A missing value gives 255 too, so a
// text without colours is white.
uint8_t ColourValue(const PropertyBlock& block, const char* key) {
  return static_cast<uint8_t>(IntValue(block, key, 255) & 0xFF);
}

// The name below the folder, or empty when it would leave the data folder.
MiniString InsideDataFolder(const MiniString& folder, const char* name) {
  if (!IsRelativeDataName(name)) return MiniString();
  MiniString path = folder + name;
  return StaysInsideDataFolder(path.CStr()) ? path : MiniString();
}

// A page picture: relative to the menu folder, or after a ".." and the one character that follows it, relative to
// the data folder.
MiniString HelpPicturePath(const MiniString& src) {
  if (src.Empty()) return MiniString();
  const char* text = src.CStr();
  // Whatever stands before the first ".." is dropped: "..\pics\a" gives i = 0 and rest = 3, so
  // "pics\a" below the data folder. When nothing follows, rest stops at the length and the
  // remaining name is empty, not past the end.
  for (uint32_t i = 0; i + 1 < src.Length(); ++i) {
    if (text[i] != '.' || text[i + 1] != '.') continue;
    uint32_t rest = i + 2 < src.Length() ? i + 3 : src.Length();
    return InsideDataFolder(GetDataPath(), text + rest);
  }
  return InsideDataFolder(GetMenuFolder(), text);
}

void BlitKeyed(Surface* screen, Surface* picture, int32_t x, int32_t y, const Rect* part = nullptr) {
  if (screen && picture) screen->Blt(x, y, picture, part, true);
}

int32_t Width(Surface* s) { return s ? static_cast<int32_t>(s->GetWidth()) : 0; }
int32_t Height(Surface* s) { return s ? static_cast<int32_t>(s->GetHeight()) : 0; }

// Text drawn on the screen with the font's target set there for the call; plain white is drawn untinted.
bool DrawOnScreen(Font* font, int32_t x, int32_t y, const char* text, uint8_t r, uint8_t g, uint8_t b) {
  Surface* screen = GetMenuScreenSurface();
  if (!font || !screen) return false;
  Surface* target = font->GetTarget();
  font->SetTarget(screen);
  bool drawn =
      r == 255 && g == 255 && b == 255 ? font->DrawText(x, y, text) : font->DrawTextTinted(x, y, text, r, g, b);
  font->SetTarget(target);
  return drawn;
}

template <class Element>
MenuHelpElement* MenuHelpElementCreate(const PropertyBlock& block) {
  MenuHelpElement* element = new (std::nothrow) Element(block);
  if (!element) OutOfMemory("MenuHelpElementCreate", kUnit, __LINE__);
  return element;
}

void AddKind(const char* name, MenuHelpElement* (*create)(const PropertyBlock&)) {
  if (FindMenuHelpElementKind(name)) return;
  MenuHelpElementKind& kind = elementKinds.EmplaceBack();
  kind.name = name;
  kind.create = create;
}

struct ElementKindsRegistrar {
  ElementKindsRegistrar() { RegisterMenuHelpElements(); }
  ~ElementKindsRegistrar() { FreeMenuHelpElements(); }
} elementKindsRegistrar;

}  // namespace

// These are the block names looked for in a page file. A new element kind needs a line here and a
// constructor from a PropertyBlock, since the creator template calls it.
void RegisterMenuHelpElements() {
  AddKind("image", &MenuHelpElementCreate<MenuHelpImage>);
  AddKind("sprite", &MenuHelpElementCreate<MenuHelpSprite>);
  AddKind("string", &MenuHelpElementCreate<MenuHelpString>);
}

void FreeMenuHelpElements() { elementKinds.Clear(); }

const MenuHelpElementKind* FindMenuHelpElementKind(const char* name) {
  if (!name) return nullptr;
  MiniString wanted(name);
  for (const MenuHelpElementKind& kind : elementKinds)
    if (kind.name == wanted) return &kind;
  return nullptr;
}

int32_t GetHelpPageCount() { return helpPageCount; }

// ---- Elements

MenuHelpElement::MenuHelpElement(const PropertyBlock& block) : x(IntValue(block, "x", 0)), y(IntValue(block, "y", 0)) {}

MenuHelpImage::MenuHelpImage(const PropertyBlock& block) : MenuHelpElement(block) {
  picture.Set(HelpPicturePath(Value(block, "src")).CStr(), false);
}

bool MenuHelpImage::Draw(int32_t offsetX, int32_t offsetY) {
  // An empty name would make a blank picture rather than load one.
  if (picture.name.Empty()) return false;
  Surface* surface = picture.Get();
  if (!IsUsablePicture(surface)) return false;
  BlitKeyed(GetMenuScreenSurface(), surface, offsetX + x, offsetY + y);
  return true;
}

MenuHelpSprite::MenuHelpSprite(const PropertyBlock& block) : MenuHelpElement(block) {
  int32_t columns = IntValue(block, "col", kDefaultGrid), rows = IntValue(block, "row", kDefaultGrid);
  // Unlike a page image, a sprite's src is taken from the data folder, and ".." gets no special
  // treatment.
  MiniString path = InsideDataFolder(GetDataPath(), Value(block, "src").CStr());
  // A grid without columns or rows is a missing picture: its frames would have no size.
  named = !path.Empty() && columns > 0 && rows > 0;
  if (named) sprite.Set(path.CStr(), true, columns, rows);
  firstFrame = IntValue(block, "frame_begin", 0);
  lastFrame = IntValue(block, "frame_end", 0);
  if (Value(block, "anim_type") == MiniString("forward_back")) animType = kAnimForwardBack;
  currentFrame = firstFrame;
}

// With frames 2 to 5, d is 3. Cyclic play at t = 0.75 gives tick 7, 7 % 4 = 3 and so frame 5.
// Forward and back repeats every 2 * d = 6 ticks and starts at the far end: ticks 0 to 6 show 5,
// 4, 3, 2, 3, 4, 5.
int32_t MenuHelpSprite::FrameAt(float t) const {
  // The page's numbers are any 32-bit values: their distance and the frame reached need 64 bits, and a frame
  // beyond the int range is held at its end (the sprite has no such frame and draws nothing).
  int64_t d = std::llabs(int64_t{lastFrame} - int64_t{firstFrame});
  // A single frame needs no clock, and d = 0 would make the % (2 * d) below a division by zero.
  if (d == 0) return firstFrame;
  float ticks = 10.0f * t;
  // A time that is zero, negative or not a number gives tick 0. From 1e18 up the tick is held at
  // 2^60, because converting a float outside the int64 range is undefined.
  int64_t tick = ticks > 0 ? (ticks < 1e18f ? static_cast<int64_t>(ticks) : int64_t{1} << 60) : 0;
  int64_t frame =
      animType == kAnimForwardBack ? firstFrame + std::llabs(d - tick % (2 * d)) : firstFrame + tick % (d + 1);
  return frame > INT32_MAX ? INT32_MAX : static_cast<int32_t>(frame);
}

bool MenuHelpSprite::Draw(int32_t offsetX, int32_t offsetY) {
  Sprite* made = named ? sprite.Get() : nullptr;
  if (!made) return false;
  // The time is the frame timer's, not counted from when the page opened, so sprites with the same
  // frames and animation run in step.
  currentFrame = FrameAt(GetFrameTimer()->currentTime);
  return made->Draw(offsetX + x, offsetY + y, static_cast<uint32_t>(currentFrame));
}

MenuHelpString::MenuHelpString(const PropertyBlock& block)
    : MenuHelpElement(block),
      red(ColourValue(block, "color_r")),
      green(ColourValue(block, "color_g")),
      blue(ColourValue(block, "color_b")),
      text(Value(block, "text")) {
  MiniString path = InsideDataFolder(GetMenuFolder(), Value(block, "font").CStr());
  named = !path.Empty();
  if (named) font.Set(path.CStr(), 16, 16, 0);
}

bool MenuHelpString::Draw(int32_t offsetX, int32_t offsetY) {
  Font* made = named ? font.Get() : nullptr;
  if (!made || !made->IsLoaded()) return false;
  return DrawOnScreen(made, offsetX + x, offsetY + y, text.CStr(), red, green, blue);
}

// ---- Pages

MenuHelpPage::MenuHelpPage(const char* fileName, MenuHelp* owner, int32_t number)
    : MenuElement("help_page", "help_page", 0, 0, owner), pageNumber(number) {
  PropertyFile file;
  file.Load((GetMenuFolder() + fileName).CStr(), 0);
  // Shared by all options blocks: a later one overrides an earlier one value by value. The font is
  // set only after the loop, so an options block may stand anywhere in the file.
  MiniString fontName("small_font");
  for (uint32_t i = 0; i < file.BlockCount(); ++i) {
    const PropertyBlock& block = file.GetBlock(i);
    if (block.Name() == MiniString("options")) {
      ReadOptions(block, fontName);
      continue;
    }
    const MenuHelpElementKind* kind = FindMenuHelpElementKind(block.Name().CStr());
    if (!kind) continue;
    // The list keeps the creator's reference as its own.
    if (MenuHelpElement* element = kind->create(block)) elements.PushBack(element);
  }
  // A font name that leaves the data folder is a missing font: the lines are not drawn.
  MiniString fontPath = InsideDataFolder(GetMenuFolder(), fontName.CStr());
  textFontNamed = !fontPath.Empty();
  if (textFontNamed) textFont.Set(fontPath.CStr(), 16, 16, 0);
  numberFont.Set((GetMenuFolder() + "middle_font").CStr(), 16, 16, 0);
  // Every line feed ends a line; what follows the last one is not shown.
  const MiniString& text = file.Title();
  // A title of "one", two line feeds and "two" gives the line "one" and an empty line, and "two"
  // is dropped. The empty line still takes its 24 pixels in Draw.
  uint32_t start = 0;
  for (uint32_t i = 0; i < text.Length(); ++i) {
    if (text[i] != '\n') continue;
    lines.PushBack(MiniString(text.CStr() + start, i - start));
    start = i + 1;
  }
}

MenuHelpPage::~MenuHelpPage() {
  for (MenuHelpElement* element : elements) element->Release();
}

void MenuHelpPage::ReadOptions(const PropertyBlock& block, MiniString& fontName) {
  // The current value is the fallback, so a missing key leaves it alone. The colours are tested
  // for emptiness first because ColourValue would turn a missing one into 255 and undo an earlier
  // options block.
  textX0 = IntValue(block, "text_x0", textX0);
  textY0 = IntValue(block, "text_y0", textY0);
  if (!Value(block, "text_color_r").Empty()) textRed = ColourValue(block, "text_color_r");
  if (!Value(block, "text_color_g").Empty()) textGreen = ColourValue(block, "text_color_g");
  if (!Value(block, "text_color_b").Empty()) textBlue = ColourValue(block, "text_color_b");
  if (!Value(block, "text_font").Empty()) fontName = Value(block, "text_font");
}

bool MenuHelpPage::Draw() {
  if (parent && !IsSelected()) return false;
  DrawOnScreen(numberFont.Get(), kCounterX, kCounterY, StringFormat("%d/%d", pageNumber, helpPageCount).CStr(), 255,
               255, 255);
  // Drawn in file order, with the text lines last and so on top. Results are ignored: one missing
  // picture does not hold back the rest.
  for (MenuHelpElement* element : elements) element->Draw(0, 0);
  Font* font = textFontNamed ? textFont.Get() : nullptr;
  for (size_t i = 0; i < lines.Size(); ++i)
    DrawOnScreen(font, textX0, textY0 + kLineSpacing * int32_t(i), lines[i].CStr(), textRed, textGreen, textBlue);
  return true;
}

// ---- The help menu

MenuHelp::MenuHelp(const char* helpName, int32_t atX, int32_t atY, Menu* owner)
    : Menu(helpName, "help", atX, atY, owner) {
  title.Set((GetMenuFolder() + name).CStr(), false);
  background.Set((GetMenuFolder() + "back_help").CStr(), false);
  FileList files((GetMenuFolder() + "help_page*.cfg").CStr());
  // The list is already in byte order, which is the order the pages are shown in.
  for (uint32_t i = 0; i < files.Count(); ++i) {
    // Numbers start at 1 and follow the byte order, so help_page10.cfg comes before help_page2.cfg
    // and gets the lower number.
    MenuHelpPage* page = new (std::nothrow) MenuHelpPage(files.Get(i).CStr(), this, int32_t(i) + 1);
    if (!page) OutOfMemory("MenuHelp::MenuHelp: add MenuHelpPage", kUnit, __LINE__);
    Add(page);
  }
  helpPageCount = int32_t(files.Count());
}

MenuHelpScreen::MenuHelpScreen(const char* helpName, int32_t atX, int32_t atY, Menu* owner)
    : MenuHelp(helpName, atX, atY, owner) {
  selectedTitle.Set((GetMenuFolder() + name + "_a").CStr(), false);
  caption.Set((GetMenuFolder() + "label\\help").CStr(), false);
  const MiniString button = GetMenuFolder() + "button\\";
  prevPicture.Set((button + "prev").CStr(), false);
  prevActive.Set((button + "prev_a").CStr(), false);
  backPicture.Set((button + "back").CStr(), false);
  backActive.Set((button + "back_a").CStr(), false);
  nextPicture.Set((button + "next").CStr(), false);
  nextActive.Set((button + "next_a").CStr(), false);
  sound = false;
}

void MenuHelpScreen::LayOutButtons() {
  // A missing picture has width and height 0, so its box is empty and Contains rejects every
  // point. A previous picture of 100 by 30 gives left 40, right 140, top 420 and bottom 450.
  auto place = [](Box& box, int32_t left, Surface* picture) {
    box = Box{left, kButtonsY, left + Width(picture), kButtonsY + Height(picture)};
  };
  place(prevBox, kPrevX, prevPicture.Get());
  place(backBox, kBackX, backPicture.Get());
  place(nextBox, kNextX, nextPicture.Get());
  laidOut = true;
}

bool MenuHelpScreen::Update() {
  // Done once, the first time the screen is current; until then the boxes are empty and no click
  // can hit them.
  if (!laidOut && IsCurrent()) LayOutButtons();
  // Turning to the last page takes the next button away, so the focus falls to back, which is
  // shown on every page. This also settles the starting focus, kNext, when there is one page or
  // none.
  if ((focused == kPrev && !HasPrevPage()) || (focused == kNext && !HasNextPage())) focused = kBack;
  if (!sized) {
    sized = true;
    if (Surface* picture = title.Get()) {
      right = x + Width(picture);
      bottom = y + Height(picture);
    }
  }
  Menu::Update();
  return true;
}

bool MenuHelpScreen::Draw() {
  Surface* screen = GetMenuScreenSurface();
  if (!screen) return false;
  // Not current, the object is only an entry in its parent menu and shows its title. The selected
  // picture is cut to the plain one's size, and an unusable one falls back to the plain title.
  if (!IsCurrent()) {
    Surface* plain = title.Get();
    Surface* active = IsSelected() ? selectedTitle.Get() : nullptr;
    if (IsUsablePicture(active)) {
      Rect size{0, 0, Width(plain), Height(plain)};
      BlitKeyed(screen, active, x, y, &size);
    } else {
      BlitKeyed(screen, plain, x, y);
    }
    return true;
  }
  if (Surface* back = background.Get())
    BlitKeyed(screen, back, (kScreenWidth - Width(back)) / 2, (kScreenHeight - Height(back)) / 2);
  // Comes after the background and before the caption and buttons, since later blits cover earlier
  // ones.
  bool drawn = Menu::Draw();
  BlitKeyed(screen, caption.Get(), kCaptionX, kCaptionY);
  if (HasPrevPage()) BlitKeyed(screen, (focused == kPrev ? prevActive : prevPicture).Get(), prevBox.left, prevBox.top);
  BlitKeyed(screen, (focused == kBack ? backActive : backPicture).Get(), backBox.left, backBox.top);
  if (HasNextPage()) BlitKeyed(screen, (focused == kNext ? nextActive : nextPicture).Get(), nextBox.left, nextBox.top);
  return drawn;
}

void MenuHelpScreen::ShowPrevPage() {
  if (HasPrevPage()) SelectPrev();
}

void MenuHelpScreen::ShowNextPage() {
  if (HasNextPage() && ChildCount() > 0) SelectNext();
}

void MenuHelpScreen::OnKey(int virtualKey, bool down) {
  if (!down) return;
  switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE: {
      // Stays true only if the focused button did something, so a focus on a button that is not
      // shown makes no sound.
      bool pressed = true;
      if (focused == kPrev && HasPrevPage())
        ShowPrevPage();
      else if (focused == kBack)
        MenuGoBack(this);
      else if (focused == kNext && HasNextPage())
        ShowNextPage();
      else
        pressed = false;
      if (pressed) PlayButtonPushSound();
      break;
    }
    case VK_ESCAPE:
    case VK_HOME:
    case VK_END:
      Menu::OnKey(virtualKey, down);
      break;
    // Pages never wrap round.
    case VK_UP:
      ShowPrevPage();
      break;
    case VK_DOWN:
      ShowNextPage();
      break;
    case VK_LEFT:
      FocusStep(-1);
      break;
    case VK_RIGHT:
      FocusStep(+1);
      break;
    default:
      break;
  }
}

void MenuHelpScreen::FocusStep(int32_t direction) {
  // Works because the Button values run 1, 2, 3 from left to right on the screen. From kBack (2) a
  // step of -1 gives kPrev (1), refused on the first page, where Reachable returns null.
  int32_t target = focused + direction;
  if (target < kPrev || target > kNext || !Reachable(target)) return;
  focused = target;
  PlayButtonSelectSound();
}

// FocusStep and the mouse handlers share this test, so they cannot put the focus on a button that
// Draw leaves out.
const MenuHelpScreen::Box* MenuHelpScreen::Reachable(int32_t button) const {
  if (button == kPrev) return HasPrevPage() ? &prevBox : nullptr;
  if (button == kNext) return HasNextPage() ? &nextBox : nullptr;
  return &backBox;
}

void MenuHelpScreen::OnMouseMove(int32_t mouseX, int32_t mouseY) {
  for (int32_t button : {kPrev, kBack, kNext}) {
    const Box* box = Reachable(button);
    if (!box || !box->Contains(mouseX, mouseY)) continue;
    // Compared before focused is set, so the sound plays on entering a button, not on each move
    // within it. Leaving all buttons keeps the last focus.
    if (focused != button) PlayButtonSelectSound();
    focused = button;
    return;
  }
}

void MenuHelpScreen::OnClick(int32_t mouseX, int32_t mouseY, bool) {
  if (const Box* box = Reachable(kPrev); box && box->Contains(mouseX, mouseY)) {
    focused = kPrev;
    if (selected != 0) {
      PlayButtonPushSound();
      ShowPrevPage();
    }
  } else if (backBox.Contains(mouseX, mouseY)) {
    PlayButtonPushSound();
    focused = kBack;
    MenuGoBack(this);
  } else if (const Box* next = Reachable(kNext); next && next->Contains(mouseX, mouseY)) {
    // The focus may now stand on a button that the page turn takes away; the next Update moves it
    // to back.
    focused = kNext;
    if (selected != ChildCount() - 1) {
      PlayButtonPushSound();
      ShowNextPage();
    }
  }
}

// The main menu: its entries, its list geometry and the animation of its four layers.
#include "base/menu/main_menu.h"

#include <new>

#include "base/common/fatal.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/fast_math.h"
#include "base/menu/help.h"

namespace {

// Builds the root menu and animates the four pictures behind its entries. GenerateMainMenu makes
// the tree once, fills it from kEntries and registers its roots, so later calls return the same
// menu. MainMenu::Update turns the step time and the clock into two offsets, scroll and bob, which
// Draw only reads. Draw paints the layers from back to front and leaves the entries to MenuScreen,
// so they end up on top.
constexpr const char* kUnit = "base\\menu\\main_menu";
constexpr float kScrollSpeed = 20.0f;  // pixels per second
constexpr float kScrollWrap = 640.0f;
constexpr float kBobRate = 3.0f;
constexpr float kBobHeight = 4.0f;
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kLayer2Top = 90;
constexpr int32_t kWaveTop = 188;
constexpr int32_t kUnwavedStrip = 632;  // the right-most 8 columns are drawn again unshifted
constexpr int32_t kListLeft = 165, kListTop = 160, kRowHeight = 43;

struct Entry {
  const char* name;
  const char* command;  // null: the help screen
};
const Entry kEntries[] = {
    {"label\\new_game", "select_hero"},
    {"label\\load_game", "load"},
    {"label\\help", nullptr},
    {"label\\options", "options"},
    {"label\\high_scores", "show_hi_scores"},
    {"label\\credits", "credits"},
    {"label\\exit", "exit_app"},
};

// Signed, so that centring a layer wider than the screen gives a negative x and not a huge one.
int32_t Width(Surface* s) { return static_cast<int32_t>(s->GetWidth()); }
int32_t Height(Surface* s) { return static_cast<int32_t>(s->GetHeight()); }

}  // namespace

MainMenu::MainMenu(const char* menuName, const char* menuCommand, int32_t atX, int32_t atY, Menu* owner)
    : MenuScreen(menuName, menuCommand, atX, atY, owner) {
  // An empty background name gives a blank picture, so the layers show through.
  background.Set("", false);
  for (int i = 0; i < 4; ++i) layers[i].Set((GetMenuFolder() + StringFormat("back\\layer%d", i + 1)).CStr(), false);
}

bool MainMenu::Update() {
  scroll += GetMenuStepTime() * kScrollSpeed;
  // A full pass takes 640 / 20 = 32 seconds. Draw uses scroll as the left edge of the part it cuts
  // from the layer, so it has to stay below 640.
  if (scroll >= kScrollWrap) scroll = 0.0f;
  bob = FastSin(GetMenuClock() * kBobRate) * kBobHeight;
  return MenuScreen::Update();
}

bool MainMenu::Draw() {
  bool all = true;
  if (Surface* screen = GetMenuScreenSurface()) {
    Surface* layer = layers[0].Get();
    if (layer) {
      // Two parts close the loop: with a layer 640 wide and s = 100, columns 100 to 639 land at x
      // 0 and columns 0 to 99 follow at x 540.
      int32_t s = TruncToInt(scroll);
      Rect right{s, 0, Width(layer), Height(layer)};
      screen->Blt(0, 0, layer, &right, false);
      Rect left{0, 0, s, Height(layer)};
      screen->Blt(Width(layer) - TruncToInt(scroll), 0, layer, &left, false);
    }
    all = all && layer;
    layer = layers[1].Get();
    if (layer) screen->Blt((kScreenWidth - Width(layer)) / 2, kLayer2Top + TruncToInt(bob), layer, nullptr, true);
    all = all && layer;
    layer = layers[2].Get();
    if (layer) screen->Blt(0, 0, layer, nullptr, true);
    all = all && layer;
    layer = layers[3].Get();
    if (layer) {
      screen->Blt(0, 0, layer, nullptr, true);
      Rect waved{0, kWaveTop, 640, 480};
      screen->BltWave(0, kWaveTop, layer, &waved, false);
      Rect strip{kUnwavedStrip, 0, 640, 480};
      screen->Blt(kUnwavedStrip, 0, layer, &strip, true);
    }
    all = all && layer;
  } else {
    all = false;
  }
  // MenuScreen::Draw stands first so that the entries are drawn even when a layer is missing.
  return MenuScreen::Draw() && all;
}

MainMenu* GenerateMainMenu() {
  // The tree is deleted only through DestroyMainMenu, which forgets the root.
  if (Menu* existing = GetMainMenuRoot()) return static_cast<MainMenu*>(existing);
  MainMenu* menu = new (std::nothrow) MainMenu("", "", 0, 0, nullptr);
  if (!menu) OutOfMemory("GenerateMainMenu", kUnit, __LINE__);
  SetCurrentMenu(menu);
  // The list geometry has to match the places given to the entries below, since the mouse is
  // tested against it: row i starts at 160 + 43 * i, so the seventh is at 418.
  menu->listLeft = kListLeft;
  menu->listTop = kListTop;
  menu->rowHeight = kRowHeight;
  Menu* help = nullptr;
  int32_t y = kListTop;
  for (const Entry& entry : kEntries) {
    MenuElement* element;
    if (entry.command) {
      element = new (std::nothrow) MenuButton(entry.name, entry.command, kListLeft, y, menu);
      if (!element) OutOfMemory("nm(add new menu)", kUnit, __LINE__);
    } else {
      help = new (std::nothrow) MenuHelpScreen(entry.name, kListLeft, y, menu);
      if (!help) OutOfMemory("GenerateMainMenu(): add MenuHelp", kUnit, __LINE__);
      element = help;
    }
    menu->Add(element);
    y += kRowHeight;
  }
  SetMenuRoots(menu, help);
  return menu;
}

// The menu tree: entries, menus and screens, and the module functions through which the App drives the
// current menu.
#include "base/menu/menu.h"

#include "base/common/folders.h"
#include "base/directdrawgraph/display.h"
#include "base/directdrawgraph/graph.h"
#include "base/directdrawgraph/surface.h"
#include "base/framework/command_handler.h"
#include "base/menu/menu_sounds.h"
#include "base/platform/key_state.h"

using namespace platform;

namespace {

// Keeps one menu current and passes the updates, drawing, keys and mouse events of the module
// functions to it. A menu owns its children and hands Update and Draw down to them, while a
// MenuScreen that is not current draws just its own label. Going to another menu only changes the
// current pointer, so nothing is built or deleted on the way. Entries end in the command sink, and
// the mouse works on rows of equal height, not on the entries' measured rectangles.
constexpr float kLongestMenuStep = 0.1f;
constexpr int32_t kListWidth = 310;
constexpr uint8_t kTintRed = 200, kTintGreen = 255, kTintBlue = 200;

Menu* currentMenu = nullptr;
CommandHandler* menuCommandSink = nullptr;
float menuStepTime = 0.0f;
float menuClock = 0.0f;
Menu* mainMenu = nullptr;
Menu* helpScreen = nullptr;

Rect WholeOf(Surface* surface) {
  return Rect{0, 0, static_cast<int32_t>(surface->GetWidth()), static_cast<int32_t>(surface->GetHeight())};
}

// Plain when unselected, tinted when selected, colour-keyed either way.
void DrawEntryPicture(Surface* picture, int32_t x, int32_t y, bool tinted) {
  Surface* screen = GetMenuScreenSurface();
  if (!picture || !screen) return;
  Rect whole = WholeOf(picture);
  if (tinted)
    screen->BltTinted(x, y, picture, kTintRed, kTintGreen, kTintBlue, &whole, true);
  else
    screen->Blt(x, y, picture, &whole, true);
}

}  // namespace

const MiniString& GetMenuFolder() {
  // GetMenuPath is asked once, on the first call; a later change of that path would not show here.
  static const MiniString folder = GetMenuPath();
  return folder;
}

Surface* GetMenuScreenSurface() {
  Graph* graph = GetGraph();
  Display* display = graph ? graph->GetDisplay() : nullptr;
  return display ? display->GetScreen() : nullptr;
}

// ---- MenuElement

MenuElement::MenuElement(const char* elementName, const char* elementCommand, int32_t atX, int32_t atY, Menu* owner)
    : parent(owner),
      name(elementName ? elementName : ""),
      command(elementCommand ? elementCommand : ""),
      x(atX),
      y(atY),
      right(atX),
      bottom(atY) {}

MenuElement::~MenuElement() = default;

bool MenuElement::Execute() { return menuCommandSink ? menuCommandSink->Command(command.CStr(), nullptr) : false; }

// Compares through the parent's index. Child gives null for an index out of range, so nothing in
// an entry without a parent or in an empty menu counts as selected.
bool MenuElement::IsSelected() const { return parent && parent->Child(parent->selected) == this; }

// ---- Menu

Menu::Menu(const char* menuName, const char* menuCommand, int32_t atX, int32_t atY, Menu* owner)
    : MenuElement(menuName, menuCommand, atX, atY, owner) {}

Menu::~Menu() {
  // Each child that is a menu deletes its own children in turn, so deleting the root takes the
  // whole tree with it.
  for (MenuElement* child : children) delete child;
  // Keeps the module functions from sending events to a deleted menu.
  if (currentMenu == this) currentMenu = nullptr;
}

bool Menu::IsCurrent() const { return currentMenu == this; }

bool Menu::Activate() {
  currentMenu = this;
  return true;
}

bool Menu::Update() {
  if (!IsCurrent()) return false;
  bool all = true;
  // The child's call stands before the &&, so one that returns false does not keep the later ones
  // from being updated.
  for (MenuElement* child : children) all = child->Update() && all;
  return all;
}

bool Menu::Draw() {
  if (!IsCurrent()) return false;
  bool all = true;
  for (MenuElement* child : children) all = child->Draw() && all;
  return all;
}

void Menu::OnKey(int virtualKey, bool down) {
  if (!down) return;
  switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE:
      ExecuteSelected();
      break;
    case VK_ESCAPE:
      // The root has no parent, so Esc does nothing there.
      if (parent) parent->Activate();
      break;
    case VK_HOME:
      selected = 0;
      break;
    case VK_END:
      // An empty menu stays at index 0, for which Child returns null.
      selected = ChildCount() > 0 ? ChildCount() - 1 : 0;
      break;
    case VK_UP:
      SelectPrev();
      break;
    case VK_DOWN:
      SelectNext();
      break;
    default:
      break;
  }
}

// The sound is asked for before the wrap test, so a wrap sounds too.
bool Menu::SelectPrev() {
  if (sound) PlayButtonSelectSound();
  if (selected > 0) {
    --selected;
    return true;
  }
  selected = ChildCount() > 0 ? ChildCount() - 1 : 0;
  return false;
}

bool Menu::SelectNext() {
  if (sound) PlayButtonSelectSound();
  if (selected < ChildCount() - 1) {
    ++selected;
    return true;
  }
  selected = 0;
  return false;
}

bool Menu::ExecuteSelected() {
  // Looked up before the sound, so an empty menu neither clicks nor executes.
  MenuElement* child = Child(selected);
  if (!child) return false;
  if (sound) PlayButtonPushSound();
  return child->Execute();
}

void Menu::Add(MenuElement* element) {
  if (element) children.PushBack(element);
}

// ---- MenuLabel and MenuButton

MenuLabel::MenuLabel(const char* labelName, const char* labelCommand, int32_t atX, int32_t atY, Menu* owner)
    : MenuElement(labelName, labelCommand, atX, atY, owner) {
  label.Set((GetMenuFolder() + name).CStr(), false);
}

bool MenuLabel::Update() {
  // The constructor sets right to x, which serves as the mark for "not measured yet". Until a
  // picture with a width arrives, each update asks for it again.
  if (right == x) {
    if (Surface* picture = label.Get()) {
      right = x + static_cast<int32_t>(picture->GetWidth());
      bottom = y + static_cast<int32_t>(picture->GetHeight());
    }
  }
  return true;
}

bool MenuLabel::Draw() {
  DrawEntryPicture(label.Get(), x, y, IsSelected());
  return true;
}

MenuButton::MenuButton(const char* buttonName, const char* buttonCommand, int32_t atX, int32_t atY, Menu* owner)
    : MenuLabel(buttonName, buttonCommand, atX, atY, owner) {
  // The name label\options, for example, gives label\options_a.
  active.Set((GetMenuFolder() + name + "_a").CStr(), false);
}

bool MenuButton::Draw() {
  Surface* picture = label.Get();
  Surface* screen = GetMenuScreenSurface();
  if (!picture || !screen) return true;
  // The second picture is fetched only while the entry is selected. If it turns out missing or
  // empty, the normal one is drawn without a tint.
  Surface* selectedPicture = IsSelected() ? active.Get() : nullptr;
  if (IsUsablePicture(selectedPicture)) {
    // The normal picture gives the size; the blit clips it to the selected picture.
    Rect size = WholeOf(picture);
    screen->Blt(x, y, selectedPicture, &size, true);
  } else {
    DrawEntryPicture(picture, x, y, false);
  }
  return true;
}

// ---- MenuScreen

MenuScreen::MenuScreen(const char* screenName, const char* screenCommand, int32_t atX, int32_t atY, Menu* owner)
    : Menu(screenName, screenCommand, atX, atY, owner) {
  // An empty name leaves the label unnamed. Update and Draw test for that before calling Get,
  // which would make a blank picture for an unnamed handle.
  if (!name.Empty()) label.Set((GetMenuFolder() + name).CStr(), false);
  background.Set((GetMenuFolder() + "back_" + name).CStr(), false);
}

bool MenuScreen::Update() {
  if (!measured) {
    measured = true;
    if (!label.name.Empty()) {
      if (Surface* picture = label.Get()) {
        right = x + static_cast<int32_t>(picture->GetWidth());
        bottom = y + static_cast<int32_t>(picture->GetHeight());
      }
    }
    // The width is 0 until this first update, so before it the mouse tests find no column to hit.
    // A width set earlier by the owner is overwritten.
    listWidth = kListWidth;
  }
  return Menu::Update();
}

bool MenuScreen::Draw() {
  Graph* graph = GetGraph();
  if (!graph || !graph->GetDisplay()) return false;
  if (!IsCurrent()) {
    if (!label.name.Empty()) DrawEntryPicture(label.Get(), x, y, IsSelected());
    return true;
  }
  Surface* screen = GetMenuScreenSurface();
  Surface* back = background.Get();
  if (back && screen) {
    Rect whole = WholeOf(back);
    screen->Blt(x, y, back, &whole, false);
  }
  // The children's result is dropped; a child that could not be drawn does not make the screen
  // report failure.
  Menu::Draw();
  return true;
}

void MenuScreen::OnMouseMove(int32_t mouseX, int32_t mouseY) {
  // A row height of zero marks a screen without a mouse list, and the test also guards the
  // division below. Both edges are excluded: with listLeft 165 and listWidth 310, x from 166 to
  // 474 hits.
  if (rowHeight == 0 || mouseX <= listLeft || mouseX >= listLeft + listWidth) return;
  // Truncation toward zero lets the rows' height less one pixel above the list select row 0 too.
  int32_t row = (mouseY - listTop) / rowHeight;
  // With listTop 160 and rowHeight 43, y = 250 gives 90 / 43 = 2, the third entry. Past the last
  // row the old selection stays.
  if (row < 0 || row > ChildCount() - 1) return;
  if (row != selected && sound) PlayButtonSelectSound();
  selected = row;
}

void MenuScreen::OnClick(int32_t mouseX, int32_t mouseY, bool) {
  // The position only decides whether the click counts; what runs is the selected entry. This
  // relies on an earlier OnMouseMove having moved the selection under the pointer.
  if (mouseX > listLeft && mouseX < listLeft + listWidth && mouseY > listTop &&
      mouseY < listTop + ChildCount() * rowHeight)
    ExecuteSelected();
}

// ---- Module functions

Menu* GetCurrentMenu() { return currentMenu; }
void SetCurrentMenu(Menu* menu) { currentMenu = menu; }
void SetMenuCommandSink(CommandHandler* sink) { menuCommandSink = sink; }
CommandHandler* GetMenuCommandSink() { return menuCommandSink; }
float GetMenuStepTime() { return menuStepTime; }
float GetMenuClock() { return menuClock; }

void SetMenuRoots(Menu* main, Menu* help) {
  mainMenu = main;
  helpScreen = help;
}

Menu* GetMainMenuRoot() { return mainMenu; }

bool MenuUpdate(float stepTime, float clock) {
  if (!currentMenu) return false;
  // A stall counts as a tenth of a second at most, so animation driven by the step does not jump;
  // the clock is passed on as it is. Both are stored before Update because the menus read them
  // during it.
  menuStepTime = stepTime > kLongestMenuStep ? kLongestMenuStep : stepTime;
  menuClock = clock;
  return currentMenu->Update();
}

bool MainMenuDraw() { return currentMenu ? currentMenu->Draw() : false; }
bool MenuDraw() { return currentMenu ? currentMenu->Draw() : false; }

void MenuKey(int virtualKey, bool down) {
  if (currentMenu) currentMenu->OnKey(virtualKey, down);
}

void MenuMouseMove(int32_t x, int32_t y) {
  if (currentMenu) currentMenu->OnMouseMove(x, y);
}

void MenuClick(int32_t x, int32_t y, bool doubleClick) {
  if (currentMenu) currentMenu->OnClick(x, y, doubleClick);
}

bool MenuGoBack(Menu* menu) {
  if (!menu || !menu->parent) return false;
  menu->parent->Activate();
  return true;
}

void ShowMainMenu() {
  if (mainMenu) mainMenu->Activate();
}

void ShowHelpMenu() {
  if (helpScreen) helpScreen->Activate();
}

// The first test keeps two null pointers from passing as a shown help screen.
bool IsHelpMenuShown() { return currentMenu && currentMenu == helpScreen; }

void DestroyMainMenu() {
  // All three pointers are cleared before the delete, so nothing reached through them is half
  // destroyed. The help screen needs no delete of its own, being an entry of the tree.
  Menu* root = mainMenu;
  mainMenu = nullptr;
  helpScreen = nullptr;
  currentMenu = nullptr;
  delete root;
}

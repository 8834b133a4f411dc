// The full-screen menus: a tree of entries drawn as pictures, of which one menu is current and gets the
// updates, the drawing, the keys and the mouse.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/menu/image_handle.h"

class CommandHandler;
class Menu;
class Surface;

class MenuElement {
 public:
  MenuElement(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  MenuElement(const MenuElement&) = delete;
  MenuElement& operator=(const MenuElement&) = delete;
  virtual ~MenuElement();
  // Sends the command to the menu command sink; a menu makes itself current instead.
  virtual bool Execute();
  virtual bool Update() = 0;
  virtual bool Draw() = 0;

  bool IsSelected() const;

  Menu* parent;
  MiniString name;
  MiniString command;
  int32_t x;
  int32_t y;
  int32_t right;
  int32_t bottom;
};

class Menu : public MenuElement {
 public:
  Menu(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  ~Menu() override;
  // Executing a menu makes it the current menu.
  bool Execute() override { return Activate(); }
  // Updates and draws the children, only while this is the current menu.
  bool Update() override;
  bool Draw() override;
  virtual void OnKey(int virtualKey, bool down);
  virtual void OnMouseMove(int32_t x, int32_t y) = 0;
  virtual void OnClick(int32_t x, int32_t y, bool doubleClick) = 0;

  bool Activate();
  // True when the selection moved without wrapping round.
  bool SelectPrev();
  bool SelectNext();
  bool ExecuteSelected();
  // The menu owns the element from here on.
  void Add(MenuElement* element);
  int32_t ChildCount() const { return static_cast<int32_t>(children.Size()); }
  MenuElement* Child(int32_t i) const { return i >= 0 && i < ChildCount() ? children[i] : nullptr; }
  bool IsCurrent() const;

  int32_t selected = 0;
  MiniVector<MenuElement*> children;
  bool sound = true;
};

// An entry shown as its picture; the selected one is tinted green.
class MenuLabel : public MenuElement {
 public:
  MenuLabel(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  // Measures the entry from its picture once it can be loaded.
  bool Update() override;
  bool Draw() override;

  ImageHandle label;
};

// An entry with a second picture, name + "_a", for its selected look.
class MenuButton : public MenuLabel {
 public:
  MenuButton(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  bool Draw() override;

  ImageHandle active;
};

// A menu with a background picture of its own and a vertical list of its children that the mouse hits.
class MenuScreen : public Menu {
 public:
  MenuScreen(const char* name, const char* command, int32_t x, int32_t y, Menu* parent);
  bool Update() override;
  // As an entry of its parent: its label picture. As the current menu: its background, then its children.
  bool Draw() override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnClick(int32_t x, int32_t y, bool doubleClick) override;

  ImageHandle label;
  ImageHandle background;
  int32_t listLeft = 0;
  int32_t listTop = 0;
  int32_t rowHeight = 0;
  int32_t listWidth = 0;
  bool measured = false;
};

// The menu folder, data folder + "menu\", which every menu picture name is relative to.
const MiniString& GetMenuFolder();
// The screen surface of the display, or null without one.
Surface* GetMenuScreenSurface();

Menu* GetCurrentMenu();
void SetCurrentMenu(Menu* menu);
// The receiver of the entries' commands; null drops them.
void SetMenuCommandSink(CommandHandler* sink);
CommandHandler* GetMenuCommandSink();
// The step time and clock of the running update, which the main menu's animation reads.
float GetMenuStepTime();
float GetMenuClock();
// The roots that GenerateMainMenu made: the main menu owns the tree, the help screen is one of its entries.
void SetMenuRoots(Menu* mainMenu, Menu* helpScreen);
Menu* GetMainMenuRoot();

// The App's entry points.
bool MenuUpdate(float stepTime, float clock);
bool MainMenuDraw();
bool MenuDraw();
void MenuKey(int virtualKey, bool down);
void MenuMouseMove(int32_t x, int32_t y);
void MenuClick(int32_t x, int32_t y, bool doubleClick);
bool MenuGoBack(Menu* menu);
void ShowMainMenu();
void ShowHelpMenu();
bool IsHelpMenuShown();
void DestroyMainMenu();

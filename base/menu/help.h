// The help: pages read from "help_page*.cfg" in the menu folder, each with pictures, animated sprites, coloured
// strings and lines of text, shown one at a time on a full-screen menu with previous, back and next buttons.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"
#include "base/common/mini_vector.h"
#include "base/directdrawgraph/graph_handles.h"
#include "base/directdrawgraph/ref_counting.h"
#include "base/menu/menu.h"

class PropertyBlock;

// A drawable of a page, made from one block of the page file; counted, the page holding one reference.
class MenuHelpElement : public RefCountImpl<RefObject> {
 public:
  explicit MenuHelpElement(const PropertyBlock& block);
  // At (offset x + x, offset y + y) on the screen; false when nothing could be drawn.
  virtual bool Draw(int32_t offsetX, int32_t offsetY) = 0;

  int32_t x;
  int32_t y;
};

class MenuHelpImage : public MenuHelpElement {
 public:
  explicit MenuHelpImage(const PropertyBlock& block);
  bool Draw(int32_t offsetX, int32_t offsetY) override;

  ImageHandle picture;
};

enum MenuHelpAnimation : int32_t { kAnimCyclic = 0, kAnimForwardBack = 1 };

class MenuHelpSprite : public MenuHelpElement {
 public:
  explicit MenuHelpSprite(const PropertyBlock& block);
  bool Draw(int32_t offsetX, int32_t offsetY) override;
  // The frame shown at t seconds of the frame timer: 10 frames per second from the first frame up.
  int32_t FrameAt(float t) const;

  SpriteHandle sprite;
  bool named = false;
  int32_t currentFrame = 0;
  int32_t firstFrame = 0;
  int32_t lastFrame = 0;
  int32_t animType = kAnimCyclic;
};

class MenuHelpString : public MenuHelpElement {
 public:
  explicit MenuHelpString(const PropertyBlock& block);
  bool Draw(int32_t offsetX, int32_t offsetY) override;

  FontHandle font;
  bool named = false;
  uint8_t red = 255, green = 255, blue = 255;
  MiniString text;
};

// The element kinds by block name, filled before main.
struct MenuHelpElementKind {
  MiniString name;
  MenuHelpElement* (*create)(const PropertyBlock& block);
};
void RegisterMenuHelpElements();
void FreeMenuHelpElements();
// Byte for byte, case counts; null for an unknown name.
const MenuHelpElementKind* FindMenuHelpElementKind(const char* name);

class MenuHelp;

class MenuHelpPage : public MenuElement {
 public:
  MenuHelpPage(const char* fileName, MenuHelp* parent, int32_t pageNumber);
  ~MenuHelpPage() override;
  bool Update() override { return true; }
  // Nothing unless this is the selected page of its help.
  bool Draw() override;

  FontHandle textFont;
  bool textFontNamed = false;
  FontHandle numberFont;
  int32_t textX0 = 0;
  int32_t textY0 = 0;
  uint8_t textRed = 255, textGreen = 255, textBlue = 255;
  int32_t pageNumber;
  MiniVector<MiniString> lines;
  MiniVector<MenuHelpElement*> elements;  // one reference each

 private:
  void ReadOptions(const PropertyBlock& block, MiniString& fontName);
};

// The pages as children, in the byte order of their file names.
class MenuHelp : public Menu {
 public:
  MenuHelp(const char* name, int32_t x, int32_t y, Menu* parent);

  ImageHandle title;
  ImageHandle background;
  bool sized = false;
};

// The one instance: the main menu's help entry and the screen it opens.
class MenuHelpScreen : public MenuHelp {
 public:
  enum Button : int32_t { kPrev = 1, kBack = 2, kNext = 3 };

  MenuHelpScreen(const char* name, int32_t x, int32_t y, Menu* parent);
  bool Update() override;
  bool Draw() override;
  void OnKey(int virtualKey, bool down) override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnClick(int32_t x, int32_t y, bool doubleClick) override;

  bool HasPrevPage() const { return selected > 0; }
  // Also false without pages: no next button leads nowhere.
  bool HasNextPage() const { return selected + 1 < ChildCount(); }

  ImageHandle selectedTitle;
  ImageHandle caption;
  ImageHandle prevPicture, prevActive, backPicture, backActive, nextPicture, nextActive;
  struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int32_t px, int32_t py) const {
      return left < right && top < bottom && left <= px && px <= right && top <= py && py <= bottom;
    }
  };
  Box prevBox, backBox, nextBox;
  int32_t focused = kNext;
  bool laidOut = false;

 private:
  void LayOutButtons();
  void ShowPrevPage();
  void ShowNextPage();
  // One button left (-1) or right (+1), onto a shown button only, with the select sound.
  void FocusStep(int32_t direction);
  // The button's place when it is shown, else null.
  const Box* Reachable(int32_t button) const;
};

// The number of pages the help built, shown by every page's counter.
int32_t GetHelpPageCount();

// DD_Display: construction and video set-up, the view, one frame's way to the monitor, grabs of the view, and
// the background's offset as the view scrolls.
#include "base/directdrawgraph/directdrawmain.h"

#include <algorithm>
#include <new>

#include "base/common/fatal.h"
#include "base/common/folders.h"
#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/directdrawgraph/display_pictures.h"
#include "base/directdrawgraph/graph_makers.h"
#include "base/directdrawgraph/graph_util.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/platform/message_queue.h"
#include "base/platform/video.h"
#include "base/platform/window.h"

namespace {

// The constructor puts the newest display here, and the destructor clears it only if it still
// holds that same display, so destroying an older one leaves a newer one published.
// PublishedDisplay() gives null before the first and after the published one is gone.
DD_Display* publishedDisplay = nullptr;

// Rectangle edges are added in 64 bits and cut here, so an edge past the int range stays at the
// limit instead of wrapping to the other side.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, INT32_MIN), INT32_MAX));
}

// Once per run, as the first set-up of the video found it.
void LogDeviceReport() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  GraphLog("%s\n", "");
  GraphLog("%s\n", "DEVICE INFO:");
  GraphLog("description : %s\n", platform::VideoDescription().c_str());
  // Everything lives in ordinary memory: there is no video memory to report.
  GraphLog("Available video mem %d Kb. Free video mem %d Kb.\n", 0, 0);
  GraphLog("Texture memory: Total %d Kb. Free %d Kb.\n", 0, 0);
  GraphLog("non local video memory: Total %d Kb. Free %d Kb.\n", 0, 0);
  GraphLog("%s\n", "");
}

}  // namespace

// Built anew for each use, so no pixel pointer is kept across a closing and reopening of the
// video.
PixelTarget BackBufferTarget() {
  return PixelTarget{platform::BackBuffer(),
                     platform::kBackBufferWidth,
                     platform::kBackBufferHeight,
                     platform::kBackBufferPitch,
                     16,
                     0xF800,
                     0x07E0,
                     0x001F};
}

DD_Display::DD_Display(void* windowHandle, int32_t w, int32_t h, bool full, int32_t)
    : window(windowHandle), width(w), height(h), fullScreen(full), view{0, 0, w, h} {
  publishedDisplay = this;
  GraphLog("display: soft mode width = %d, height = %d, fullscreen = %d\n", width, height, fullScreen ? 1 : 0);
  // The result is not needed: a failure leaves videoOpen false, which Present and DrawToBack test.
  InitDirectDraw();
  // A negative size counts as 0, since -1 cast to unsigned would ask for 4294967295 pixels.
  screen = new (std::nothrow) Surface16Base(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)));

  IniFile options(options::kFileName, 1);
  MiniString sprite = options.GetString("cursor", "sprite", options::kCursorSpriteDefault);
  int animationType = options.GetInt("cursor", "anim_type", options::kCursorAnimTypeDefault);
  cursor = new (std::nothrow) DD_Cursor;
  if (cursor) cursor->Load((GetMenuPath() + sprite).CStr(), animationType);
}

DD_Display::~DD_Display() {
  if (publishedDisplay == this) publishedDisplay = nullptr;
  if (screen) screen->Release();
  delete addBack;
  delete cursor;
  ReleaseDirectDraw();
  LogMessage("##QV DD_Display::~DD_Display()");
}

int32_t DD_Display::InitDirectDraw() {
  if (videoOpen) return 1;
  if (!platform::OpenVideo(static_cast<platform::WindowHandle>(window), fullScreen)) {
    LogMessage("error: display: no video (%s)\n", platform::VideoError().c_str());
    return kResultFail;
  }
  LogDeviceReport();
  // These are the masks BackBufferTarget() reports, so the two have to change together.
  PrimaryFormat primary{16, 0xF800, 0x07E0, 0x001F};
  ProbePixelFormat(&primary);
  // Set only once everything above has succeeded, because ReleaseDirectDraw closes the video on
  // the strength of this flag.
  videoOpen = true;
  GraphLog("display: DirectDraw init ok\n");
  return 1;
}

void DD_Display::ReleaseDirectDraw() {
  if (videoOpen) platform::CloseVideo();
  videoOpen = false;
}

int32_t DD_Display::SetFullScreen(bool full) {
  // The screen surface, the view and both pictures live in memory and stay as they are.
  ReleaseDirectDraw();
  // Has to change between the two calls: InitDirectDraw opens the video with this value and
  // returns at once while the video is still open. A failed reopening shows in Present returning
  // false, not in the result here.
  fullScreen = full;
  InitDirectDraw();
  return 0;
}

// Null brings back the display's own size at the origin. The rectangle is stored as given, uncut
// to the screen surface.
void DD_Display::SetViewRect(const Rect* rect) { view = rect ? *rect : Rect{0, 0, width, height}; }

void DD_Display::GetViewRect(Rect* rect) {
  if (rect) *rect = view;
}

bool DD_Display::DrawToBack(int32_t x, int32_t y, Surface* surface, const Rect* sourceRect) {
  SurfaceBase* from = dynamic_cast<SurfaceBase*>(surface);
  if (!from || !videoOpen) return false;
  // The room from x to the right edge, taken before a negative x is moved to 0. At width 640, x =
  // 600 leaves 40 columns; x = -10 allows 650, of which the step below drops the first 10 from the
  // source.
  int64_t maxWidth = std::max<int64_t>(int64_t(width) - x, 0), maxHeight = std::max<int64_t>(int64_t(height) - y, 0);
  Rect whole{0, 0, static_cast<int32_t>(from->GetWidth()), static_cast<int32_t>(from->GetHeight())};
  Rect part = sourceRect ? *sourceRect : whole;
  if (int64_t(part.right) - part.left > maxWidth) part.right = Clamp32(part.left + maxWidth);
  if (int64_t(part.bottom) - part.top > maxHeight) part.bottom = Clamp32(part.top + maxHeight);
  if (x < 0) {
    part.left = Clamp32(int64_t(part.left) - x);
    x = 0;
  }
  if (y < 0) {
    part.top = Clamp32(int64_t(part.top) - y);
    y = 0;
  }
  // A picture wholly outside the display counts as drawn, not as a failure.
  if (part.right <= part.left || part.bottom <= part.top) return true;
  PixelTarget back = BackBufferTarget();
  // Failures are negative result codes.
  return from->BltToDDSurface(&back, x, y, &part, addBackEnabled) >= 0;
}

bool DD_Display::Present() {
  if (!videoOpen) return false;
  PixelTarget back = BackBufferTarget();
  // The order matters: the cursor goes over the finished frame, and the background is painted only
  // after presenting, so that it lies under what DrawToBack copies in for the next frame.
  DrawCursor(back);
  platform::PresentBackBuffer();
  DrawAddBack(back);
  return true;
}

void DD_Display::DrawCursor(const PixelTarget& back) {
  if (!cursor || !cursorVisible) return;
  int32_t x = 0, y = 0;
  platform::GetMousePosition(x, y);
  platform::WindowRect client;
  // Full screen, the layer already speaks in logical coordinates.
  if (!fullScreen && platform::GetClientRect(static_cast<platform::WindowHandle>(window), client)) {
    int64_t clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
    // A client area without size would divide by zero. Otherwise the mouse is scaled to 640 x 480:
    // in a 1280 x 960 client area, (320, 240) becomes (160, 120).
    if (clientWidth > 0 && clientHeight > 0) {
      x = Clamp32(int64_t(x) * 640 / clientWidth);
      y = Clamp32(int64_t(y) * 480 / clientHeight);
    }
  }
  cursor->Draw(back, x, y);
}

// The background moves at the ratio of the smaller to the larger of its size and the screen surface's. The
// arithmetic is unsigned as it always was; a picture smaller than the view is cut when it is drawn.
void DD_Display::DrawAddBack(const PixelTarget& back) {
  if (!addBackEnabled || !addBack || !addBack->IsLoaded() || !screen) return;
  uint32_t sw = screen->GetWidth(), sh = screen->GetHeight();
  uint32_t bw = addBack->Picture()->GetWidth(), bh = addBack->Picture()->GetHeight();
  uint32_t vl = uint32_t(view.left), vt = uint32_t(view.top);
  uint32_t vw = uint32_t(view.right - view.left), vh = uint32_t(view.bottom - view.top);
  // With a surface 1280 wide, a picture 960 wide and the view at 320, the offset is 960 * 320 /
  // 1280 = 240.
  if (sw > bw && sw != 0)
    addBackX = bw * vl / sw;
  else if (bw != 0)
    addBackX = sw * vl / bw;
  if (sh > bh && sh != 0)
    addBackY = bh * vt / sh;
  else if (bh != 0)
    addBackY = sh * vt / bh;
  // Keeps the view's far edge inside the picture: at 960 against a view of 640 the offset stops at
  // 320. For a picture narrower than the view the difference wraps to a huge value, so an ordinary
  // offset passes unchanged.
  if (bw - vw < addBackX) addBackX = bw - vw;
  if (bh - vh < addBackY) addBackY = bh - vh;
  Rect part{Clamp32(addBackX), Clamp32(addBackY), Clamp32(int64_t(addBackX) + vw), Clamp32(int64_t(addBackY) + vh)};
  addBack->Draw(back, 0, 0, part);
}

void DD_Display::DrawAddBackAt(int32_t x, int32_t y) {
  if (!addBack || !addBack->IsLoaded()) return;
  // From surface to view to picture coordinates: with the view at 320 and an offset of 240, a cell
  // at x = 352 shows picture columns 272 to 304. The offsets are those DrawAddBack last worked
  // out.
  int64_t left = int64_t(x) + addBackX - view.left, top = int64_t(y) + addBackY - view.top;
  addBack->DrawToScreen(screen, x, y, Rect{Clamp32(left), Clamp32(top), Clamp32(left + 32), Clamp32(top + 32)});
}

bool DD_Display::LoadAddBack(const char* path) {
  if (!addBack) {
    addBack = new (std::nothrow) DD_AddBack;
    if (!addBack) OutOfMemory("DD_Display::LoadAddBack", "base\\directdrawgraph\\directdrawmain", 671);
    addBack->Load((GetDataPath() + "insect\\Insect_back.jpg").CStr());
  }
  // Load comes first so that the picture is read even while the video is closed, though the result
  // is then false.
  return addBack->Load(path) && videoOpen;
}

bool DD_Display::GrabView(Surface* target) {
  if (!screen || !target) return false;
  int64_t w = std::min<int64_t>({target->GetWidth(), width, int64_t(view.right) - view.left});
  int64_t h = std::min<int64_t>({target->GetHeight(), height, int64_t(view.bottom) - view.top});
  Rect part{view.left, view.top, Clamp32(view.left + w), Clamp32(view.top + h)};
  // Keyed, so screen pixels in the key colour leave the target's own pixels standing.
  return target->Blt(0, 0, screen, &part, true);
}

bool DD_Display::GrabViewFaded(Surface* target, int32_t x, int32_t y) {
  if (!screen || !target) return false;
  int64_t w = std::min<int64_t>({target->GetWidth(), width, int64_t(view.right) - view.left});
  int64_t h = std::min<int64_t>({target->GetHeight(), height, int64_t(view.bottom) - view.top});
  // Must precede the casts below, where a negative size from an inverted view would turn into a
  // huge surface.
  if (w <= 0 || h <= 0) return false;
  Rect part{view.left, view.top, Clamp32(view.left + w), Clamp32(view.top + h)};
  Surface16Base* faded = new (std::nothrow) Surface16Base(uint32_t(w), uint32_t(h));
  if (!faded) return false;
  MakeFadedCopy(faded, screen, &part);
  bool result = target->Blt(x, y, faded, nullptr, true);
  faded->Release();
  return result;
}

bool DD_Display::MakeFaded(Surface* destination, Surface* source, const Rect* sourceRect) {
  return MakeFadedCopy(destination, source, sourceRect);
}

int32_t DD_Display::ClearPrimary() {
  if (videoOpen) platform::ClearWindowPicture();
  return 0;
}

// Only the surface changes size; the view and the display's width and height stay.
bool DD_Display::ResizeScreen(uint32_t w, uint32_t h) { return screen && screen->Resize(w, h); }

bool DD_Display::IntersectsView(const Rect* rect) { return rect && IntersectRects(nullptr, view, *rect); }

bool DD_Display::IsVisible(int32_t x, int32_t y, int32_t w, int32_t h) {
  Rect area{x, y, Clamp32(int64_t(x) + w), Clamp32(int64_t(y) + h)};
  return IntersectsView(&area);
}

Display* MakeDisplay(void* window, int32_t width, int32_t height, bool fullScreen, int32_t bitsPerPixel) {
  // Null means no memory; a display whose video failed to open is still returned.
  return new (std::nothrow) DD_Display(window, width, height, fullScreen, bitsPerPixel);
}

Display* PublishedDisplay() { return publishedDisplay; }

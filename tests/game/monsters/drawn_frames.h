// What a monster puts on screen: its sheets wrapped so that every draw is noted (which sheet, how, which
// frame), and the frames it shows as the game clock runs on.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/directdrawgraph/sprite.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/monsters/monster.h"

enum class DrawKind { kPlain, kGray, kTinted, kBlend, kAlphaMap };

struct DrawnFrame {
  std::string sheet;
  DrawKind kind;
  uint32_t frame;
  bool operator==(const DrawnFrame& other) const {
    return sheet == other.sheet && kind == other.kind && frame == other.frame;
  }
};

inline std::ostream& operator<<(std::ostream& out, const DrawnFrame& drawn) {
  const char* kinds[] = {"plain", "gray", "tinted", "blend", "alpha-mapped"};
  return out << drawn.sheet << ":" << drawn.frame << " " << kinds[int(drawn.kind)];
}

using DrawLog = std::vector<DrawnFrame>;

// Forwards everything to the sheet it wraps and notes each draw; it holds the reference it was given.
class NotingSprite : public RefCountImpl<Sprite> {
 public:
  NotingSprite(Sprite* inner, std::string name, DrawLog* log) : inner(inner), name(std::move(name)), log(log) {}
  ~NotingSprite() override { inner->Release(); }

  bool Draw(int32_t x, int32_t y, uint32_t frame) override {
    return Noted(DrawKind::kPlain, frame, inner->Draw(x, y, frame));
  }
  bool DrawGray(int32_t x, int32_t y, uint32_t frame) override {
    return Noted(DrawKind::kGray, frame, inner->DrawGray(x, y, frame));
  }
  bool DrawTinted(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint32_t frame) override {
    return Noted(DrawKind::kTinted, frame, inner->DrawTinted(x, y, r, g, b, frame));
  }
  bool DrawBlend(int32_t x, int32_t y, uint32_t frame, uint8_t alpha) override {
    return Noted(DrawKind::kBlend, frame, inner->DrawBlend(x, y, frame, alpha));
  }
  bool DrawAlphaMap(int32_t x, int32_t y, uint32_t frame) override {
    return Noted(DrawKind::kAlphaMap, frame, inner->DrawAlphaMap(x, y, frame));
  }
  void SetGrid(uint32_t columns, uint32_t rows) override { inner->SetGrid(columns, rows); }
  uint32_t GetCols() override { return inner->GetCols(); }
  uint32_t GetRows() override { return inner->GetRows(); }
  uint32_t GetFrameCount() override { return inner->GetFrameCount(); }
  uint32_t GetImageWidth() override { return inner->GetImageWidth(); }
  uint32_t GetImageHeight() override { return inner->GetImageHeight(); }
  uint32_t GetFrameWidth() override { return inner->GetFrameWidth(); }
  uint32_t GetFrameHeight() override { return inner->GetFrameHeight(); }
  bool GetFrameRect(Rect* rect, uint32_t frame) override { return inner->GetFrameRect(rect, frame); }
  Surface* GetImage() override { return inner->GetImage(); }
  void SetTarget(Surface* target) override { inner->SetTarget(target); }
  Surface* GetTarget() override { return inner->GetTarget(); }
  const char* GetTypeTag() override { return inner->GetTypeTag(); }
  const char* GetFolder() override { return inner->GetFolder(); }
  const char* GetAlias() override { return inner->GetAlias(); }

 private:
  bool Noted(DrawKind kind, uint32_t frame, bool drawn) {
    log->push_back({name, kind, frame});
    return drawn;
  }
  Sprite* inner;
  std::string name;
  DrawLog* log;
};

// Puts a noting wrapper in place of a sheet the object owns (nothing when it has none).
inline void Note(Sprite*& sheet, const char* name, DrawLog* log) {
  if (sheet) sheet = new NotingSprite(sheet, name, log);
}

// The pictures a calm, unhurt monster shows facing a direction while the clock runs on for `seconds` in steps
// far shorter than a frame, with repeats of the same picture dropped.
inline DrawLog WalkShown(Monster* monster, int dir, float seconds, DrawLog* log) {
  const float clock = GameClock;
  const int status = monster->status;
  const bool aggressive = monster->aggressive;
  monster->dir = dir;
  monster->status = MONSTER_WALK;
  monster->aggressive = false;
  monster->immunity_timer = -1;
  DrawLog shown;
  for (float t = 0; t < seconds; t += 0.002f) {
    GameClock = clock + t;
    log->clear();
    monster->Draw();
    if (!log->empty() && (shown.empty() || !(shown.back() == log->back()))) shown.push_back(log->back());
  }
  GameClock = clock;
  monster->status = status;
  monster->aggressive = aggressive;
  return shown;
}

// The pictures shown, with repeats dropped, from a log of draws.
inline DrawLog Distinct(const DrawLog& log) {
  DrawLog shown;
  for (const DrawnFrame& drawn : log)
    if (shown.empty() || !(shown.back() == drawn)) shown.push_back(drawn);
  return shown;
}

// The frames of sheet drawn in one way, in the order of a cycle.
inline DrawLog Cycle(const char* sheet, DrawKind kind, std::initializer_list<uint32_t> frames) {
  DrawLog cycle;
  for (uint32_t frame : frames) cycle.push_back({sheet, kind, frame});
  return cycle;
}

// The shown pictures go round the cycle in its order, starting anywhere, at least once whole.
inline ::testing::AssertionResult GoesRound(const DrawLog& shown, const DrawLog& cycle) {
  auto failure = [&] {
    ::testing::AssertionResult result = ::testing::AssertionFailure() << "shown:";
    for (const DrawnFrame& drawn : shown) result << " " << drawn;
    return result;
  };
  if (cycle.empty() || shown.size() < cycle.size() + 1) return failure() << " (too few)";
  for (size_t start = 0; start < cycle.size(); ++start) {
    size_t i = 0;
    while (i < shown.size() && shown[i] == cycle[(start + i) % cycle.size()]) ++i;
    if (i == shown.size()) return ::testing::AssertionSuccess();
  }
  return failure();
}

// Every draw noted is one of the pictures allowed.
inline ::testing::AssertionResult AllAmong(const DrawLog& log, const DrawLog& allowed) {
  for (const DrawnFrame& drawn : log)
    if (std::find(allowed.begin(), allowed.end(), drawn) == allowed.end())
      return ::testing::AssertionFailure() << "drew " << drawn;
  return ::testing::AssertionSuccess();
}

// The pictures of a monster class: facing left and right as the clock runs, and those its death arc may show.
struct FacingFrames {
  DrawLog left, right, dying;
};
using FramesByName = std::map<std::string, FacingFrames>;

// Each monster of the table drew something, and only its dying pictures, while the logs ran.
inline void ExpectOnlyDyingFrames(const std::map<Monster*, DrawLog>& logs, const FramesByName& table) {
  for (const auto& [monster, log] : logs) {
    auto found = table.find(monster->name.CStr());
    if (found == table.end()) continue;
    EXPECT_FALSE(log.empty()) << monster->name.CStr() << " drawn while dying";
    EXPECT_TRUE(AllAmong(log, found->second.dying)) << monster->name.CStr();
  }
}

// Saved games: the level in its present state written as a scrambled level text behind a 128-byte header.
#include <cstring>

#include "base/common/folders.h"
#include "base/common/log.h"
#include "base/common/property_block.h"
#include "base/common/property_file.h"
#include "base/common/text_files.h"
#include "base/framework/text_table.h"
#include "base/qv/game/bonuses/bonus_generators.h"
#include "base/qv/game/hero/hero_params.h"
#include "base/qv/game/level/game_main.h"
#include "base/qv/game/level/level_files.h"
#include "base/qv/game/object_manager.h"
#include "base/qv/game/platform.h"

namespace {

constexpr uint32_t kHeaderLength = 128;
constexpr uint32_t kTextReserve = 131072;

bool HasSaveHeader(const MiniString& text) { return text.Length() >= 6 && memcmp(text.CStr(), "qwerty", 6) == 0; }

// Bytes that would end a block, move the map or change the world word, and line breaks, become blanks.
MiniString PlainSaveName(const MiniString& name) {
  MiniString plain = name;
  for (uint32_t i = 0; i < plain.Length(); ++i) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    if (c < 32 || c == '#' || c == '[' || c == '{' || c == '}') plain[i] = ' ';
  }
  return plain;
}

MiniString HeaderLine(const MiniString& name) {
  MiniString line = MiniString("qwerty") + name + "\n";
  if (line.Length() > kHeaderLength)
    line.Resize(kHeaderLength);
  else if (line.Length() < kHeaderLength)
    line.Resize(kHeaderLength, ' ');
  line[kHeaderLength - 1] = '\n';
  return line;
}

const char* LevelTypeWord(LevelType type) {
  switch (type) {
    case LEVEL_NORMAL:
      return "normal";
    case LEVEL_HORIZONTAL:
      return "horizontal";
    case LEVEL_POINT:
      return "point";
    case LEVEL_BOSS:
      return "boss";
  }
  return "";
}

// The controller makes its own two generators with every level, so saving them would add one more at each load.
void AppendObjectText(GameObject* object, MiniString* text) {
  BonusControlling& control = GetGameImpl()->bonus_controlling;
  if (object == control.powerups_gen || object == control.casket_gen) return;
  static PropertyBlock* block = new PropertyBlock;
  block->Clear();
  if (object->SaveProperties(*block)) *text += block->ToText();
}

bool LevelWithHeroInPlay(const Platform* platform) {
  if (!platform || platform->cols == 0 || platform->rows == 0) return false;
  for (uint32_t i = 0; i < ObjectList.Size(); ++i)
    if (ObjectList[i]->go_type == GO_HERO && ObjectList[i]->vital_status != VITAL_DEAD) return true;
  return false;
}

}  // namespace

MiniString GameImpl::BuildSaveText(const MiniString& saveName) {
  MiniString text;
  text.Reserve(kTextReserve);
  text += HeaderLine(saveName);
  text += MiniString("[\n") + world + "\n\n\n";
  PropertyBlock block;
  block.SetName("save_parameters");
  block.SetValue("name", saveName.CStr());
  block.SetInt("version", 1);
  block.SetInt("level", level_index);
  block.SetInt("score", score);
  block.SetInt("hero_type", hero_type);
  text += block.ToText();
  block.Clear();
  block.SetName("water");
  block.SetFloat("height", water_height);
  block.SetFloat("wait_start", wait_start);
  block.SetFloat("speed", water_speed);
  text += block.ToText();
  if (!add_back_name.Empty()) {
    block.Clear();
    block.SetName("add_back");
    block.SetValue("name", add_back_name.CStr());
    text += block.ToText();
  }
  block.Clear();
  block.SetName("level_type");
  block.SetValue("type", LevelTypeWord(level_type));
  block.SetFloat("dist", dist / 32);
  block.SetFloat("x", goal_x / 32);
  block.SetFloat("y", goal_y / 32);
  text += block.ToText();
  for (uint32_t i = 0; i < HeroParamsTable::Count(); ++i) {
    block.Clear();
    if (!HeroParamsTable::ParamsAt(i)->Write(block)) continue;
    block.SetValue("name", HeroParamsTable::NameAt(i).CStr());
    text += block.ToText();
  }
  for (uint32_t i = 0; i < land_blocks.Size(); ++i) text += land_blocks[i].ToText();
  ForEachObject(AppendObjectText, &text);
  text += "#";
  text += platform->level_file.Title();
  text += "#\n]\n";
  return text;
}

bool GameImpl::SaveGame(const char* path, const char* saveName) {
  // Only a level in play is saved, so a failed load can never replace a good save with an empty level.
  if (!LevelWithHeroInPlay(platform)) return false;
  MiniString name =
      saveName && *saveName ? MiniString(saveName) : StringFormat(GetText("game_save").CStr(), level_index + 1, score);
  FlushKillList();
  return WriteTextFile(path, BuildSaveText(PlainSaveName(name)), kScrambledText);
}

bool GameImpl::AutoSave() {
  static MiniString* autoSaveText = new MiniString(GetText("auto_save"));
  MiniString name = StringFormat(autoSaveText->CStr(), level_index + 1, score);
  return SaveGame(GetSaveFilePath("1.sav").CStr(), name.CStr());
}

bool GameImpl::LoadGame(const char* path) {
  // Checked before anything is destroyed: a foreign or broken slot leaves the game as it was.
  MiniString text = ReadTextFile(path, kScrambledText);
  if (!IsLevelTextSizeAccepted(text, path)) return false;
  if (!HasSaveHeader(text)) return false;
  if (!IsPlayableLevel(PropertyFile(text))) {
    // The slot offers the save by its name, so the log says why choosing it did nothing.
    LogMessage("##QV GameImpl::LoadGame NOT LOAD LEVEL, the save's level is refused = %s\n", path);
    return false;
  }
  Init();
  DestroyLevel();
  world = "";
  ReleaseWorldPicture();
  if (!LoadLevelText(text, true)) return LeavePlayAfterFailedLoad();
  return true;
}

bool GameImpl::ReadSaveName(const char* path, char* buffer, uint32_t length) {
  if (!buffer) return false;
  MiniString text = ReadTextFile(path, kScrambledText);
  if (text.Empty() || !HasSaveHeader(text)) return false;
  // The name up to its line break, cut to the buffer and always terminated.
  uint32_t n = 0;
  for (uint32_t i = 6; i < text.Length() && text[i] != '\n' && n + 1 < length; ++i) buffer[n++] = text[i];
  if (length > 0) buffer[n] = 0;
  return true;
}

// Building and searching the language text table.
#include "base/framework/text_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/common/folders.h"
#include "base/common/ini_file.h"
#include "base/common/log.h"
#include "base/framework/string_hash.h"
#include "base/platform/files.h"

namespace {

struct BuiltInText {
  const char* key;
  const char* text;
  bool format = true;  // the program fills it with StringFormat; the others are drawn as they stand
};

const BuiltInText kBuiltInTexts[] = {
    {"take the cool thing!", "take the cool thing!", false},
    {"red diamond", "red diamond %d(3)"},
    {"orange diamond", "orange diamond %d(3)"},
    {"yellow diamond", "yellow diamond %d(3)"},
    {"green diamond", "green diamond %d(3)"},
    {"blue diamond", "blue diamond %d(3)"},
    {"indigo diamond", "indigo diamond %d(3)"},
    {"violet diamond", "violet diamond %d(3)"},
    {"BonusTextHeroAcceleration", "Shoe %d(3)\n(sprint)"},
    {"BonusTextAddRainbow", "Red potion %d(3)\n(extra rainbow)"},
    {"BonusTextFastRainbows", "Yellow potion %d(3)\n(fast rainbow)"},
    {"BonusTextYellowStars", "yellow star %d(10)\n8 stars blast"},
    {"BonusTextRedStars", "red star %d(10)\n4 stars blast"},
    {"level", "level %d"},
    {"auto_save", "auto (level %d score %d)"},
    {"game_save", "level %d score %d"},
    {"auto", "auto", false},
    {"empty", "empty", false},
};

// The options.ini [language] text, read once. It is read on first use rather than before main so that it comes
// from the executable folder in force when the program runs (tests set their own); nothing writes it meanwhile.
const MiniString& LanguageOption() {
  static const MiniString* option = [] {
    IniFile options(options::kFileName, 1);
    MiniString name = options.GetString("language", "text", options::kLanguageTextDefault);
    // A file of the language folder itself, as the folder is one of the install's.
    if (!name.Empty() && !IsPlainName(name.CStr())) {
      LogMessage("error: language text is not a file name of the data folder = %s \n", name.CStr());
      name = options::kLanguageTextDefault;
    }
    return new MiniString(name);
  }();
  return *option;
}

// The bytes strictly between the first double quote and the next one; empty when there are fewer than two.
MiniString Quoted(const char* from, const char* end) {
  const char* open = static_cast<const char*>(memchr(from, '"', static_cast<size_t>(end - from)));
  if (!open) return MiniString();
  const char* close = static_cast<const char*>(memchr(open + 1, '"', static_cast<size_t>(end - open - 1)));
  if (!close) return MiniString();
  return MiniString(open + 1, static_cast<uint32_t>(close - open - 1));
}

// The printf conversions of a text in order ("%%" is none), each written out whole, e.g. "%d%5.2f".
MiniString Conversions(const MiniString& text) {
  MiniString found;
  for (uint32_t i = 0; i < text.Length(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.Length() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    uint32_t end = i + 1;
    while (end < text.Length() && strchr("-+ #0'123456789.*hlLqjzt", text[end]) && text[end] != '\0') ++end;
    if (end < text.Length()) ++end;  // the conversion byte itself
    found.Append(text.CStr() + i, end - i);
    i = end - 1;
  }
  return found;
}

}  // namespace

void TextTable::Add(const MiniString& key, const MiniString& text) {
  TextEntry& entry = entries.EmplaceBack();
  entry.key = key;
  entry.hash = StringHash(key);
  entry.text = text;
}

void TextTable::Sort() {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TextEntry& a, const TextEntry& b) { return MiniString::Compare(a.key, b.key) < 0; });
}

const MiniString* TextTable::Find(const MiniString& key) const {
  int32_t hash = StringHash(key);
  for (const TextEntry& entry : entries)
    if (entry.hash == hash && entry.key == key) return &entry.text;
  return nullptr;
}

void LoadDefaultTexts(TextTable& table) {
  for (const BuiltInText& t : kBuiltInTexts) table.Add(MiniString(t.key), MiniString(t.text));
}

void ParseTextFile(const char* bytes, uint32_t size, TextTable& table) {
  MiniString key;
  MiniString pending;
  const char* end = bytes + size;
  for (const char* line = bytes; line < end;) {
    const char* feed = static_cast<const char*>(memchr(line, '\n', static_cast<size_t>(end - line)));
    const char* next = feed ? feed + 1 : end;
    // Whole lines: a long line is never split into a piece that could begin with "#".
    if (*line == '#') {
      table.Add(key, Quoted(pending.CStr(), pending.CStr() + pending.Length()));
      key = Quoted(line + 1, next);
      pending.Clear();
    } else {
      pending.Append(line, static_cast<uint32_t>(next - line));
    }
    line = next;
  }
  table.Add(key, Quoted(pending.CStr(), pending.CStr() + pending.Length()));
}

bool LoadTextFile(const char* path, TextTable& table) {
  std::string contents;
  if (!platform::ReadWholeFile(path, contents, platform::FileMode::Text)) return false;
  platform::RemoveByteOrderMark(contents);
  ParseTextFile(contents.data(), static_cast<uint32_t>(contents.size()), table);
  return true;
}

bool IsFormatKey(const MiniString& key) {
  for (const BuiltInText& builtIn : kBuiltInTexts)
    if (key == MiniString(builtIn.key)) return builtIn.format;
  return false;
}

void KeepOnlySafeFormats(TextTable& table) {
  for (uint32_t i = 0; i < table.Count(); ++i) {
    TextEntry& entry = table.Entry(i);
    for (const BuiltInText& builtIn : kBuiltInTexts) {
      if (!builtIn.format || entry.key != MiniString(builtIn.key)) continue;
      MiniString expected(builtIn.text);
      if (Conversions(entry.text) != Conversions(expected)) {
        LogMessage("error: language text \"%s\" does not fit \"%s\", the built-in text is used\n", entry.key.CStr(),
                   entry.text.CStr());
        entry.text = expected;
      }
    }
  }
}

void BuildTextTable(TextTable& table) {
  const MiniString& option = LanguageOption();
  if (option.Empty()) {
    LoadDefaultTexts(table);
  } else if (LoadTextFile((GetDataPath() + option).CStr(), table)) {
    KeepOnlySafeFormats(table);
  }
  table.Sort();
}

const TextTable& GetTextTable() {
  // Never destroyed: texts may still be asked for by exit routines.
  static const TextTable* table = [] {
    TextTable* built = new TextTable;
    BuildTextTable(*built);
    return built;
  }();
  return *table;
}

const MiniString& FindText(const MiniString& key) {
  static const MiniString* empty = new MiniString;
  const MiniString* text = GetTextTable().Find(key);
  return text ? *text : *empty;
}

MiniString GetText(const MiniString& key) { return FindText(key); }

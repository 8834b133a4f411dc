// Reader and writer of key=value settings files with sections, keeping the file's other lines untouched.
#include "base/platform/profile.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/platform/files.h"

namespace platform {
namespace {

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The section name of a "[name]" line, or false when the line is no section header.
bool SectionName(const std::string& line, std::string& name) {
  std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed[0] != '[') return false;
  size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  name = Trim(trimmed.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line, or false when the line holds no "=".
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  key = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  return true;
}

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

uint32_t CopyOut(const std::string& value, char* out, uint32_t size) {
  if (!out || size == 0) return 0;
  uint32_t n = static_cast<uint32_t>(value.size() < size - 1 ? value.size() : size - 1);
  memcpy(out, value.data(), n);
  out[n] = '\0';
  return n;
}

}  // namespace

uint32_t GetProfileString(const char* section, const char* key, const char* defaultValue, char* out, uint32_t size,
                          const char* programPath) {
  std::string fallback = Trim(defaultValue ? defaultValue : "");
  std::string contents;
  if (!section || !key || !ReadWholeFile(programPath, contents)) return CopyOut(fallback, out, size);
  RemoveByteOrderMark(contents);

  bool inSection = false;
  for (const std::string& line : SplitLines(contents)) {
    std::string name, lineKey, value;
    if (SectionName(line, name)) {
      if (inSection) break;  // only the first matching section is read
      inSection = SameName(name, section);
      continue;
    }
    if (!inSection || !KeyValue(line, lineKey, value) || !SameName(lineKey, key)) continue;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    return CopyOut(value, out, size);
  }
  return CopyOut(fallback, out, size);
}

bool WriteProfileString(const char* section, const char* key, const char* value, const char* programPath) {
  if (!section || !key || !value) return false;
  std::string contents;
  // A settings file that is there but cannot be read must not be replaced by one holding only this key.
  if (!ReadWholeFile(programPath, contents) && IsRegularFile(programPath)) return false;
  bool marked = RemoveByteOrderMark(contents);
  const char* lineEnd = contents.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines = SplitLines(contents);
  std::string newLine = std::string(key) + "=" + value;

  // Find the section, the key inside it, and the last key line of the section.
  long sectionLine = -1, keyLine = -1, lastInSection = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, lineKey, lineValue;
    if (SectionName(lines[i], name)) {
      if (sectionLine >= 0) break;
      if (SameName(name, section)) sectionLine = lastInSection = static_cast<long>(i);
      continue;
    }
    if (sectionLine < 0) continue;
    if (!Trim(lines[i]).empty()) lastInSection = static_cast<long>(i);
    if (KeyValue(lines[i], lineKey, lineValue) && SameName(lineKey, key)) {
      keyLine = static_cast<long>(i);
      break;
    }
  }

  if (keyLine >= 0) {
    lines[keyLine] = newLine;
  } else if (sectionLine >= 0) {
    lines.insert(lines.begin() + lastInSection + 1, newLine);
  } else {
    lines.push_back(std::string("[") + section + "]");
    lines.push_back(newLine);
  }

  std::string output = marked ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : lines) output += line + lineEnd;
  return WriteFileAtomic(programPath, output.data(), output.size());
}

}  // namespace platform

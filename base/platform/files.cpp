// Host file access for the program's paths: separator conversion, case-insensitive lookup, atomic writes.
#include "base/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string& ModuleFileNameOverride() {
  static std::string* name = new std::string;  // never freed: exit routines still log
  return *name;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Finds the entry of the folder whose name matches the component without regard to letter case.
bool FindCaseInsensitive(const std::string& folder, const std::string& component, std::string& found) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool ok = false;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, component.c_str()) == 0) {
      found = entry->d_name;
      ok = true;
      break;
    }
  }
  closedir(dir);
  return ok;
}

// "*" matches any run of bytes, "?" any one byte; other bytes match without regard to ASCII letter case.
bool WildcardMatch(const char* pattern, const char* name) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern && tolower(static_cast<unsigned char>(*pattern)) ==
                                                   tolower(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

std::string TextModeRead(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

std::string TextModeWrite(const char* bytes, size_t size) {
  std::string text;
  text.reserve(size + size / 16);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') text += '\r';
    text += bytes[i];
  }
  return text;
}

// The file a write lands in: a symbolic link is followed to its target, as writing to the link would, so the
// link stays and the file it names is replaced (or made, when it does not exist yet). Empty for a link loop.
std::string WriteTarget(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    char buffer[PATH_MAX];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0) return path;
    if (static_cast<size_t>(n) >= sizeof buffer) return std::string();
    std::string link(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  return std::string();
}

// Only a process allowed to give files away keeps the owner; any other keeps the group where it may.
void KeepOwner(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
  int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  (void)groupOnly;
}

}  // namespace

std::string OsPath(const char* programPath) {
  std::string path(programPath ? programPath : "");
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || Exists(path)) return path;

  // Rebuild the path component by component, taking the existing spelling of each.
  std::string result;
  size_t start = 0;
  if (path[0] == '/') {
    result = "/";
    start = 1;
  }
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(start, slash - start);
    if (!component.empty()) {
      std::string candidate = result + component;
      if (!Exists(candidate)) {
        std::string found;
        std::string folder = result.empty() ? "." : result;
        if (component != "." && component != ".." && FindCaseInsensitive(folder, component, found))
          candidate = result + found;
      }
      result = candidate;
    }
    if (slash < path.size()) result += '/';
    start = slash + 1;
  }
  return result;
}

std::string ModuleFileName() {
  if (!ModuleFileNameOverride().empty()) return ModuleFileNameOverride();
  char buffer[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (n <= 0) return std::string();
  std::string path(buffer, static_cast<size_t>(n));
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void OverrideModuleFileName(const char* programPath) { ModuleFileNameOverride() = programPath ? programPath : ""; }

namespace {
std::string& RecordedStartFolder() {
  static std::string* folder = new std::string;  // never freed: exit routines still save the high scores
  return *folder;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX + 1];
  if (!getcwd(buffer, sizeof buffer)) return std::string();
  std::string path(buffer);
  if (path.empty() || path.back() != '/') path += '/';
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
}  // namespace

bool EnterProgramFolder() {
  RecordedStartFolder() = CurrentFolder();
  std::string program = ModuleFileName();
  size_t cut = program.rfind('\\');
  if (cut == std::string::npos) return false;
  return chdir(OsPath(program.substr(0, cut + 1).c_str()).c_str()) == 0;
}

std::string StartFolder() { return RecordedStartFolder().empty() ? CurrentFolder() : RecordedStartFolder(); }

bool WriteFileAtomic(const char* programPath, const void* data, size_t size, FileMode mode) {
  if (mode == FileMode::Text) {
    std::string text = TextModeWrite(static_cast<const char*>(data), size);
    return WriteFileAtomic(programPath, text.data(), text.size(), FileMode::Binary);
  }
  std::string target = WriteTarget(OsPath(programPath));
  if (target.empty()) return false;
  // The folder may let anyone replace a file that its owner made read-only; the owner's choice holds.
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
  struct stat replaced;
  bool replacing = stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  std::string temporary = target + ".tmpXXXXXX";
  int fd = mkstemp(&temporary[0]);
  if (fd < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  size_t written = 0;
  bool ok = true;
  while (written < size) {
    ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (ok) ok = fsync(fd) == 0;
  if (replacing) {
    // The new file takes the old one's place: a player's 0600 table or save stays private.
    KeepOwner(fd, replaced);
    fchmod(fd, replaced.st_mode & 07777);
  } else {
    // Keep the usual permissions of a file the user creates, not mkstemp's 0600.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

bool RemoveByteOrderMark(std::string& text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
  text.erase(0, 3);
  return true;
}

bool IsRegularFile(const char* programPath) {
  struct stat st;
  return stat(OsPath(programPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const char* programPath) {
  struct stat st;
  return stat(OsPath(programPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const char* programPath) { return mkdir(OsPath(programPath).c_str(), 0777) == 0; }

InputFile::InputFile(const char* programPath) {
  // Non-blocking, so that a named pipe or a terminal in a file's place is refused instead of waiting for a writer.
  fd = open(OsPath(programPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    fd = -1;
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = static_cast<uint64_t>(st.st_size);
}

InputFile::~InputFile() {
  if (fd >= 0) close(fd);
}

size_t InputFile::Read(void* buffer, size_t count) {
  if (fd < 0) return 0;
  char* bytes = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool ReadWholeFile(const char* programPath, std::string& contents, FileMode mode) {
  contents.clear();
  InputFile file(programPath);
  if (!file.IsOpen()) return false;
  char chunk[65536];
  while (size_t n = file.Read(chunk, sizeof chunk)) contents.append(chunk, n);
  if (mode == FileMode::Text) contents = TextModeRead(contents);
  return true;
}

std::vector<std::string> ListMatchingNames(const char* programPattern) {
  std::string pattern(programPattern ? programPattern : "");
  size_t cut = pattern.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? "." : OsPath(pattern.substr(0, cut + 1).c_str());
  std::string namePattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir))
    if (WildcardMatch(namePattern.c_str(), entry->d_name)) names.push_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
  return names;
}

}  // namespace platform
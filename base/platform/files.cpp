// Host file access for the program's paths: separator conversion, case-insensitive lookup, atomic writes.
#include "base/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteFileAtomic(const char* programPath, const void* data, size_t size) {
  std::string target = OsPath(programPath);
  if (target.empty()) return false;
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
  // Keep the usual permissions of a file the user creates, not mkstemp's 0600.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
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

bool ReadWholeFile(const char* programPath, std::string& contents) {
  contents.clear();
  std::string path = OsPath(programPath);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    contents.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace platform

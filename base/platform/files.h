// File-system boundary: the program's "\" paths become host paths here, and whole-file writes are atomic.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Text mode is the one the data files were written for: reading turns CR LF into LF, writing turns LF into
// CR LF, so whatever the program writes reads back byte for byte.
enum class FileMode { Binary, Text };

// Turns a program path ("\" separators) into a host path ("/" separators). When the path does not exist as
// written, each component is looked up case-insensitively in its folder, as on the system the data was made on.
std::string OsPath(const char* programPath);

// The full path of the running executable in program form ("\" separators).
std::string ModuleFileName();
// Tests give each process its own executable folder; must be called before the first ModuleFileName.
void OverrideModuleFileName(const char* programPath);

// Records the current folder as the start folder and makes the executable's folder the current one, so that a
// relative name means the same file whatever folder the program was started from. False when it cannot be entered.
bool EnterProgramFolder();
// The folder the program was started from, in program form ending in "\": the one EnterProgramFolder left, or
// the current folder when it has not run.
std::string StartFolder();

// Writes the bytes to a temporary file beside the target, flushes it to disk and renames it over the target.
// A failed write leaves the old file and returns false.
bool WriteFileAtomic(const char* programPath, const void* data, size_t size, FileMode mode = FileMode::Binary);

// Reads a whole regular file. Folders, devices and missing files read as not found (false).
bool ReadWholeFile(const char* programPath, std::string& contents, FileMode mode = FileMode::Binary);

// A regular file open for reading; folders, devices and missing files do not open.
class InputFile {
 public:
  explicit InputFile(const char* programPath);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return fd >= 0; }
  uint64_t Size() const { return size; }
  // Reads up to count bytes; returns how many were read (0 at the end or on an error).
  size_t Read(void* buffer, size_t count);

 private:
  int fd = -1;
  uint64_t size = 0;
};

// The names (without folder) of the entries of the pattern's folder whose names match its last component
// ("*" any run of bytes, "?" one byte, letter case ignored), sorted byte-wise so the order is the same on
// every machine. Folders, "." and ".." are listed like files. Empty when nothing matches.
std::vector<std::string> ListMatchingNames(const char* programPattern);

// Removes the UTF-8 byte-order mark that editors put at the top of a text file; true when there was one.
bool RemoveByteOrderMark(std::string& text);

bool IsRegularFile(const char* programPath);
bool IsFolder(const char* programPath);
bool CreateFolder(const char* programPath);

}  // namespace platform

// File-system boundary: the program's "\" paths become host paths here, and whole-file writes are atomic.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Turns a program path ("\" separators) into a host path ("/" separators). When the path does not exist as
// written, each component is looked up case-insensitively in its folder, as on the system the data was made on.
std::string OsPath(const char* programPath);

// The full path of the running executable in program form ("\" separators).
std::string ModuleFileName();
// Tests give each process its own executable folder; must be called before the first ModuleFileName.
void OverrideModuleFileName(const char* programPath);

// Writes the bytes to a temporary file beside the target, flushes it to disk and renames it over the target.
// A failed write leaves the old file and returns false.
bool WriteFileAtomic(const char* programPath, const void* data, size_t size);

// Reads a whole regular file. Folders, devices and missing files read as not found (false).
bool ReadWholeFile(const char* programPath, std::string& contents);

bool IsRegularFile(const char* programPath);
bool IsFolder(const char* programPath);
bool CreateFolder(const char* programPath);

}  // namespace platform

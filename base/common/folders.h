// The program's folders, each computed once per run; every folder text ends with a backslash.
#pragma once
#include "base/common/mini_string.h"

// The running executable's full path cut after its last backslash.
MiniString GetModuleDir();
// GetModuleDir, computed on first use and kept for the whole run.
const MiniString& GetExeDir();

// GetExeDir + the options.ini [language] folder (default "data") + "\"; the option is read once, and only a
// plain folder name is taken, so the data and save folders stay inside the install.
const MiniString& GetDataPath();
const MiniString& GetLevelsPath();  // data folder + "levels\"
const MiniString& GetMenuPath();    // data folder + "menu\"
const MiniString& GetLabelPath();   // menu folder + "label\"
const MiniString& GetSavePath();    // data folder + "save\"
const MiniString& GetMusicPath();   // data folder + "music\"
// The save folder + name (not cached).
MiniString GetSaveFilePath(const char* name);

// True when a path stays inside the data folder once "." and ".." are applied ("\" and "/" both separate): a
// relative path may not climb above its start, a full path must lie below GetDataPath. Names taken from data
// files and settings are used only when this holds; otherwise they count as missing.
bool StaysInsideDataFolder(const char* path);
// A single folder or file name: not empty, no "\" or "/", and neither "." nor "..". Settings that name something
// inside a known folder ([language] folder and text) are used only when they are plain names.
bool IsPlainName(const char* name);
// A name from a data file that may be looked up: not empty, relative, and staying inside the data folder.
bool IsRelativeDataName(const char* name);

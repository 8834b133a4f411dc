// The program's folders, each computed once per run; every folder text ends with a backslash.
#pragma once
#include "base/common/mini_string.h"

// The running executable's full path cut after its last backslash.
MiniString GetModuleDir();
// GetModuleDir, computed on first use and kept for the whole run.
const MiniString& GetExeDir();

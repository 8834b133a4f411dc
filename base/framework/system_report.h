// The start-up report: operating system, memory, processor clock and name, and the executable's version.
#pragma once
#include <cstdint>

#include "base/common/mini_string.h"

MiniString DescribeSystem();
MiniString CpuName();
// "file version = a.b.c.d" for the running executable (empty name), else "not read file version info\n".
MiniString FileVersionText(const char* fileName);
uint64_t ReadTsc();

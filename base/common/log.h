// The program's one log, "test.log" in the executable's folder: one open, write and close per message.
#pragma once
#include <cstdarg>

// Formats printf-style (at most 1,023 bytes kept) and appends to the log; the first message of a run truncates
// the previous run's log. Returns true when the formatted text is not empty.
bool LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool LogMessageV(const char* format, va_list arguments);

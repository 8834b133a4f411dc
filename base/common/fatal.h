// The two fatal reports: log one line with the message, source unit and line, then end the process.
#pragma once

[[noreturn]] void OutOfMemory(const char* message, const char* sourceFile, int line);
[[noreturn]] void AssertFailed(const char* message, const char* sourceFile, int line);

// Every allocation of the containers goes through here, so tests can make the allocator fail.
void* AllocateBytes(unsigned long size);
void FreeBytes(void* block);
// When set, every following AllocateBytes returns null.
void FailAllocationsForTesting(bool fail);

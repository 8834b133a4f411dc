// How the C library's allocator treats memory the program gives back.
#pragma once

namespace platform {

// Keeps freed memory in the process for reuse instead of returning it to the system at once. The program
// allocates and frees tens of megabytes of small strings per level load; getting them fresh from the system
// each time (page faults on zeroed pages) cost more than the parsing itself.
void KeepFreedMemoryForReuse();

}  // namespace platform

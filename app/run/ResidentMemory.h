#pragma once
// The process's resident memory, for the log of long runs that look for leaks.
#include <optional>

// VmRSS of /proc/self/status in kB; nothing where the system has no such file.
std::optional<long> ResidentMemoryKb();

// The bytes the program's allocations hold now: the sanitizer allocator's count in a
// sanitizer build (whose quarantine and caches make the resident size grow by themselves),
// the C library's otherwise.
long HeapInUseKb();

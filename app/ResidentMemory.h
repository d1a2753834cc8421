#pragma once
// The process's resident memory, for the log of long runs that look for leaks.
#include <optional>

// VmRSS of /proc/self/status in kB; nothing where the system has no such file.
std::optional<long> ResidentMemoryKb();

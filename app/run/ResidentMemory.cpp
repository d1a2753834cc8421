#include "app/run/ResidentMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define SUPERMARKET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUPERMARKET_ASAN 1
#endif
#endif
#ifdef SUPERMARKET_ASAN
#include <cstddef>
// The sanitizer runtime's own count (declared here: GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

std::optional<long> ResidentMemoryKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long kb = 0;
    if (fields >> kb) return kb;
    return std::nullopt;
  }
  return std::nullopt;
}

long HeapInUseKb() {
#ifdef SUPERMARKET_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__EMSCRIPTEN__)
  // Its allocator has only the older form, with int fields that a wasm32 heap fits.
  const struct mallinfo info = mallinfo();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

/*
 * Scans the process status text for its VmRSS line and returns the number, or nothing when that
 * line is missing or unreadable.
 */
#include "app/ResidentMemory.h"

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

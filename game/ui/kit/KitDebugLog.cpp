/*
 * Writes each line to memory and, while a file is open, to that file with a local timestamp.
 */
#include "game/ui/kit/KitDebugLog.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

namespace kit {

bool KitDebugLog::Open(const std::string& path) {
  Close();
  // Truncates: what an earlier run left in this file is lost.
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_.is_open()) return false;
  // Set only after a successful open, so path() is empty when opening failed.
  path_ = path;
  return true;
}

void KitDebugLog::Close() {
  if (file_.is_open()) file_.close();
  path_.clear();
}

void KitDebugLog::Write(std::string_view text) {
  lines_.emplace_back(text);
  if (lines_.size() > kKeptLines) lines_.pop_front();
  if (!file_.is_open()) return;
  auto now = std::chrono::system_clock::now();
  // The part within the second: 1700000000123 gives 123.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // Flushed per line: the log is read after crashes too.
  file_ << fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03d} [kit] {}\n", fmt::localtime(std::chrono::system_clock::to_time_t(now)),
                       static_cast<int>(ms), text)
        << std::flush;
}

bool KitDebugLog::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace kit

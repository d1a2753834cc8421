#pragma once
// The kit's diagnostics log: its own file, never the game's log. Recent lines are also
// kept in memory so that tests and the app can read them back.
#include <cstddef>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class KitDebugLog {
 public:
  static constexpr std::size_t kKeptLines = 4096;

  // False when the file cannot be opened; the log then stays in memory only.
  bool Open(const std::string& path);
  void Close();
  bool isOpen() const { return file_.is_open(); }
  const std::string& path() const { return path_; }

  void Write(std::string_view text);

  std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }
  bool Contains(std::string_view fragment) const;

 private:
  std::ofstream file_;
  std::string path_;
  std::deque<std::string> lines_;
};

}  // namespace kit

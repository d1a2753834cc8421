#pragma once
// The game's packaged resources: files under the assets folder, named by a path relative
// to it ("texts/privacy.txt").
//
// The folder is $SUPERMARKET_ASSETS when that is set, else a folder "assets" next to the
// executable; a program still inside its build tree falls back on the source tree's
// assets. Parent folders are not searched. A path that is absolute, climbs out with
// "..", or leads outside the folder through a link is refused and logged; a file that
// is not there is simply an empty result.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // The assets folder, or nothing when none was found.
  static std::optional<std::filesystem::path> Root();
  // Tests and tools may point elsewhere; an empty path looks the folder up again.
  static void SetRoot(std::filesystem::path root);

  // The full path of an existing file under the folder, or nothing (refused or missing).
  static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
  // The file's text, a leading UTF-8 byte-order mark removed.
  static std::optional<std::string> ReadText(std::string_view relativePath);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relativePath);
  static bool Exists(std::string_view relativePath) { return Resolve(relativePath).has_value(); }

  // Whether a path is acceptable at all (relative, no "..", no empty name).
  static bool IsSafeRelativePath(std::string_view relativePath);
};

}  // namespace engine

/*
 * Finds the assets folder once, remembers the outcome under a mutex, and opens files below it.
 * Both readers go through Resolve, which checks the path's text first, then that the file exists,
 * and last where its links really lead. A refused path is logged, while a file that is not there
 * gives an empty result without a warning.
 */
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// `looked` is kept apart from `root` so that a failed search is remembered too: it is neither
// repeated nor warned about on each request.
struct RootState {
  std::mutex mutex;
  bool looked = false;
  std::optional<fs::path> root;
};

RootState& State() {
  static RootState state;
  return state;
}

std::optional<fs::path> ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

// Compares whole path components, so "/a/assets2" is not inside "/a/assets", though a plain text
// prefix would match. A folder counts as inside itself. Links and ".." are not resolved here, so
// callers pass canonical paths.
bool IsInside(const fs::path& path, const fs::path& root) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

std::optional<fs::path> FindRoot() {
  std::error_code ec;
  // An empty variable counts as unset; one that names no folder is reported and the search goes
  // on.
  if (const char* env = std::getenv("SUPERMARKET_ASSETS"); env && *env) {
    fs::path p(env);
    if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec);
    Log::Warning(fmt::format("SUPERMARKET_ASSETS is \"{}\", which is not a folder; looking next to the program",
                             Log::Printable(env)));
  }
  auto folder = ExecutableFolder();
  if (!folder) return std::nullopt;
  if (fs::path beside = *folder / "assets"; fs::is_directory(beside, ec)) return fs::weakly_canonical(beside, ec);
#if defined(SUPERMARKET_BUILD_TREE) && defined(SUPERMARKET_SOURCE_ASSETS)
  // A program still inside the build tree reads the source tree's assets; a copy taken
  // anywhere else does not, so it never picks up an unrelated "assets" folder.
  const fs::path tree = fs::weakly_canonical(SUPERMARKET_BUILD_TREE, ec);
  if (!tree.empty() && IsInside(fs::weakly_canonical(*folder, ec), tree) && fs::is_directory(SUPERMARKET_SOURCE_ASSETS, ec))
    return fs::weakly_canonical(SUPERMARKET_SOURCE_ASSETS, ec);
#endif
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> Resources::Root() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.looked) {
    s.root = FindRoot();
    s.looked = true;
    if (!s.root) Log::Warning("no assets folder found (set SUPERMARKET_ASSETS)");
  }
  return s.root;
}

void Resources::SetRoot(fs::path root) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Forgetting the outcome makes the next Root() search again, environment variable included.
  if (root.empty()) {
    s.looked = false;
    s.root.reset();
    return;
  }
  std::error_code ec;
  s.root = fs::weakly_canonical(root, ec);
  // A path that cannot be made canonical is kept as given.
  if (ec) s.root = root;
  s.looked = true;
}

// Judges the text alone and touches no file. Both slashes separate parts, so "a\..\b" is refused
// like "a/../b", while "a..b" passes because no whole part equals "..".
bool Resources::IsSafeRelativePath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.front() == '/' || relativePath.front() == '\\') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = relativePath.find_first_of("/\\", start);
    const std::string_view part = relativePath.substr(start, end == std::string_view::npos ? end : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // File calls stop at a NUL, so the name opened would be shorter than the name checked.
  return relativePath.find('\0') == std::string_view::npos;
}

std::optional<fs::path> Resources::Resolve(std::string_view relativePath) {
  if (!IsSafeRelativePath(relativePath)) {
    Log::Warning(fmt::format("resource path refused: \"{}\" (paths are relative to the assets folder, without \"..\")",
                             Log::Printable(relativePath)));
    return std::nullopt;
  }
  auto root = Root();
  if (!root) return std::nullopt;
  std::error_code ec;
  const fs::path full = *root / fs::path(std::string(relativePath));
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  // A link may still lead out of the folder.
  const fs::path real = fs::canonical(full, ec);
  // The root is resolved again because SetRoot may have stored a path that was not canonical.
  const fs::path realRoot = fs::canonical(*root, ec);
  // The second lookup overwrites ec, but a failure of the first leaves `real` empty, and an empty
  // path is not inside the root.
  if (ec || !IsInside(real, realRoot)) {
    Log::Warning(fmt::format("resource path refused: \"{}\" leads outside the assets folder", Log::Printable(relativePath)));
    return std::nullopt;
  }
  return full;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view relativePath) {
  auto path = Resolve(relativePath);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One read of the size the file has (a model or a song is megabytes: byte by byte through
  // the stream's iterator cost nine instructions a byte); what cannot tell its size is
  // read to its end.
  if (const std::streamoff size = in.tellg(); size >= 0) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // The peek confirms that the file ends where its reported size said. A short read or leftover
    // bytes falls through to the slower loop below.
    if (in.read(reinterpret_cast<char*>(bytes.data()), size) && in.peek() == std::char_traits<char>::eof())
      return bytes;
  }
  // The failed read or the peek may have set the stream's error flags, and seeking would fail
  // while they stand.
  in.clear();
  in.seekg(0);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath) {
  auto path = Resolve(relativePath);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

}  // namespace engine

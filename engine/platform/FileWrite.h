#pragma once
// Writing an output file whole or not at all: the bytes go to a file beside the target,
// every write is checked, and only a complete file is renamed over the target, so that no
// reader ever sees half a file and a full disk is an error rather than a short file.
#include <string>
#include <string_view>

namespace engine {

// Empty on success, else what went wrong ("cannot write out.json: No space left on device");
// the target is then left as it was.
std::string WriteFileWhole(const std::string& path, std::string_view bytes);

}  // namespace engine

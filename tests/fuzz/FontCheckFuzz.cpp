// Any bytes through the font check, and every face it accepts through the rasteriser the
// game uses (the UI library's atlas): an accepted font must never crash drawing.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/render/FontCheck.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

void Rasterise(const std::uint8_t* data, std::size_t size, int face) {
  static const ImWchar kRanges[] = {0x20, 0x7e, 0x4e00, 0x4e10, 0xfffd, 0xfffd, 0};
  ImFontAtlas atlas;
  ImFontConfig config;
  config.FontNo = face;
  config.FontDataOwnedByAtlas = false;
  config.OversampleH = config.OversampleV = 1;
  atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(data), static_cast<int>(size), 16.0f, &config, kRanges);
  atlas.Build();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool collection = size >= 4 && std::memcmp(data, "ttcf", 4) == 0;
  for (int face = 0; face <= (collection ? 2 : 0); ++face) {
    const std::string problem = engine::CheckFont(data, size, face);
    if (problem.empty()) {
      Rasterise(data, size, face);
      continue;
    }
    FUZZ_CHECK(fuzz::IsPrintableLine(problem, 200), "the reason is not one printable line: %s", problem.c_str());
  }
  return 0;
}

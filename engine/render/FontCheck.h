#pragma once
// Checks a font file before the rasteriser sees it: the rasteriser trusts every offset
// and count in the file, so a cut or damaged font would crash the game. Looks at the
// size, the collection header, the table directory (every table inside the file) and the
// tables that drawing reads (head, maxp, hhea, hmtx, cmap, and loca/glyf or the CFF
// indexes), down to the offsets they hold.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

inline constexpr std::size_t kMaxFontBytes = 64u * 1024 * 1024;

// Empty when face `faceIndex` (0 for a single font; its number inside a collection) can be
// handed to the rasteriser, else what is wrong with it.
std::string CheckFont(const std::uint8_t* data, std::size_t size, int faceIndex);

}  // namespace engine

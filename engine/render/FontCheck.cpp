#include "engine/render/FontCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// Bounds-checked big-endian reads over one range of the file.
struct Bytes {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;

  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= size && count <= size - at; }
  std::uint32_t U(std::uint64_t at, int width) const {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | data[at + i];
    return v;
  }
  std::uint32_t U16(std::uint64_t at) const { return U(at, 2); }
  std::uint32_t U32(std::uint64_t at) const { return U(at, 4); }
  Bytes Sub(std::uint64_t at, std::uint64_t count) const { return {data + at, count}; }
};

struct Tables {
  std::optional<Bytes> cmap, head, hhea, hmtx, maxp, loca, glyf, cff;
};

using Error = std::optional<std::string>;

Error ReadDirectory(const Bytes& file, std::uint64_t at, Tables& t) {
  if (!file.Has(at, 12)) return "the table directory lies past the end of the file";
  const std::uint32_t version = file.U32(at);
  if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */)
    return "not a TrueType or OpenType font";
  const std::uint32_t count = file.U16(at + 4);
  if (count == 0 || !file.Has(at + 12, 16ull * count)) return "the table directory lies past the end of the file";
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t r = at + 12 + 16ull * i;
    const std::uint64_t offset = file.U32(r + 8), length = file.U32(r + 12);
    const std::string_view tag(reinterpret_cast<const char*>(file.data + r), 4);
    if (!file.Has(offset, length)) return "table " + std::string(tag) + " lies past the end of the file";
    const Bytes table = file.Sub(offset, length);
    if (tag == "cmap") t.cmap = table;
    if (tag == "head") t.head = table;
    if (tag == "hhea") t.hhea = table;
    if (tag == "hmtx") t.hmtx = table;
    if (tag == "maxp") t.maxp = table;
    if (tag == "loca") t.loca = table;
    if (tag == "glyf") t.glyf = table;
    if (tag == "CFF ") t.cff = table;
  }
  if (!t.cmap || !t.head || !t.hhea || !t.hmtx || !t.maxp) return "a table the text drawing needs is missing";
  if (!((t.loca && t.glyf) || t.cff)) return "the font has no glyph outlines";
  return std::nullopt;
}

// One glyph of a TrueType outline table: its header and the arrays whose sizes it gives.
bool GlyphFits(const Bytes& glyph) {
  if (glyph.size == 0) return true;
  if (!glyph.Has(0, 10)) return false;
  const auto contours = static_cast<std::int16_t>(glyph.U16(0));
  if (contours < 0) return true;  // a composite: each part is looked up like any glyph
  const std::uint64_t ends = 10, instructions = ends + 2ull * contours;
  if (!glyph.Has(instructions, 2)) return false;
  const std::uint32_t points = contours ? glyph.U16(instructions - 2) + 1 : 0;
  // Flags and coordinates take at least a byte a point each.
  return glyph.Has(instructions + 2, glyph.U16(instructions) + 2ull * points);
}

Error CheckOutlines(const Tables& t, std::uint32_t glyphs, bool longOffsets) {
  const int width = longOffsets ? 4 : 2;
  if (!t.loca->Has(0, static_cast<std::uint64_t>(glyphs + 1) * width)) return "the glyph locations are cut short";
  std::uint64_t previous = 0;
  for (std::uint32_t g = 0; g <= glyphs; ++g) {
    const std::uint64_t at = longOffsets ? t.loca->U32(4ull * g) : 2ull * t.loca->U16(2ull * g);
    if (at < previous || at > t.glyf->size) return "a glyph lies outside the outline table";
    if (g > 0 && !GlyphFits(t.glyf->Sub(previous, at - previous))) return "a glyph's outline is cut short";
    previous = at;
  }
  return std::nullopt;
}

// A CFF INDEX at `at`: its count, offset size and offsets, all inside the table. Returns
// the offset just past it.
std::optional<std::uint64_t> SkipIndex(const Bytes& cff, std::uint64_t at, std::uint32_t* count = nullptr) {
  if (!cff.Has(at, 2)) return std::nullopt;
  const std::uint32_t n = cff.U16(at);
  if (count) *count = n;
  if (n == 0) return at + 2;
  if (!cff.Has(at, 3)) return std::nullopt;
  const int offSize = cff.data[at + 2];
  if (offSize < 1 || offSize > 4 || !cff.Has(at + 3, static_cast<std::uint64_t>(n + 1) * offSize)) return std::nullopt;
  const std::uint64_t dataStart = at + 3 + static_cast<std::uint64_t>(n + 1) * offSize - 1;
  std::uint64_t previous = 1;
  for (std::uint32_t i = 0; i <= n; ++i) {
    const std::uint64_t o = cff.U(at + 3 + static_cast<std::uint64_t>(i) * offSize, offSize);
    if (o < previous || !cff.Has(dataStart, o)) return std::nullopt;
    previous = o;
  }
  return dataStart + previous;
}

Error CheckCff(const Bytes& cff) {
  if (!cff.Has(0, 4) || cff.data[0] != 1 || !cff.Has(0, cff.data[2])) return "the CFF outlines have no header";
  auto at = SkipIndex(cff, cff.data[2]);          // names
  std::uint32_t topDicts = 0;
  if (at) at = SkipIndex(cff, *at, &topDicts);    // top dictionaries
  if (at) at = SkipIndex(cff, *at);               // strings
  if (at) at = SkipIndex(cff, *at);               // global subroutines
  if (!at || topDicts == 0) return "the CFF outlines' indexes are damaged";
  return std::nullopt;
}

Error CheckCmap(const Bytes& cmap) {
  if (!cmap.Has(0, 4)) return "the character map is cut short";
  const std::uint32_t count = cmap.U16(2);
  if (!cmap.Has(4, 8ull * count)) return "the character map is cut short";
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = cmap.U32(4 + 8ull * i + 4);
    if (!cmap.Has(at, 4)) return "a character map lies outside its table";
    const std::uint32_t format = cmap.U16(at);
    std::uint64_t length = 0;
    if (format == 0 || format == 4 || format == 6) length = cmap.U16(at + 2);
    else if (format == 12 || format == 13) length = cmap.Has(at, 8) ? cmap.U32(at + 4) : ~0ull;
    else continue;  // formats the rasteriser does not read
    if (!cmap.Has(at, length)) return "a character map lies outside its table";
    const Bytes sub = cmap.Sub(at, length);
    bool fits = true;
    if (format == 0) fits = sub.Has(0, 262);
    if (format == 6) fits = sub.Has(0, 10) && sub.Has(10, 2ull * sub.U16(8));
    if (format == 4) {
      const std::uint64_t segments2 = sub.Has(0, 14) ? sub.U16(6) : 0;
      fits = segments2 > 0 && sub.Has(14, 4 * segments2 + 2);
      // Segments that index the glyph array must stay inside the subtable.
      for (std::uint64_t s = 0; fits && s < segments2; s += 2) {
        const std::uint64_t end = sub.U16(14 + s), start = sub.U16(16 + segments2 + s);
        const std::uint64_t rangeAt = 16 + 3 * segments2 + s, range = sub.U16(rangeAt);
        if (range && end >= start) fits = sub.Has(rangeAt + range + 2 * (end - start), 2);
      }
    }
    if (format == 12 || format == 13) fits = sub.Has(0, 16) && sub.Has(16, 12ull * sub.U32(12));
    if (!fits) return "a character map is cut short";
  }
  return std::nullopt;
}

Error CheckFace(const Bytes& file, std::uint64_t at) {
  Tables t;
  if (auto e = ReadDirectory(file, at, t)) return e;
  if (!t.head->Has(0, 54) || t.head->U32(12) != 0x5F0F3CF5) return "the font header is damaged";
  const std::uint32_t units = t.head->U16(18), locFormat = t.head->U16(50);
  if (units < 16 || units > 16384 || locFormat > 1) return "the font header is damaged";
  if (!t.maxp->Has(0, 6) || t.maxp->U16(4) == 0) return "the font has no glyphs";
  const std::uint32_t glyphs = t.maxp->U16(4);
  if (!t.hhea->Has(0, 36)) return "the horizontal header is cut short";
  const std::uint32_t metrics = t.hhea->U16(34);
  if (metrics == 0 || metrics > glyphs || !t.hmtx->Has(0, 4ull * metrics + 2ull * (glyphs - metrics)))
    return "the glyph widths are cut short";
  if (auto e = CheckCmap(*t.cmap)) return e;
  if (t.loca && t.glyf) return CheckOutlines(t, glyphs, locFormat == 1);
  return CheckCff(*t.cff);
}

}  // namespace

std::string CheckFont(const std::uint8_t* data, std::size_t size, int faceIndex) {
  if (!data || size < 12) return "the file is too short to be a font";
  if (size > kMaxFontBytes) return "the file is larger than a font can be";
  const Bytes file{data, size};
  std::uint64_t at = 0;
  if (std::memcmp(data, "ttcf", 4) == 0) {
    const std::uint32_t faces = file.U32(8);
    if (faces == 0 || faceIndex < 0 || static_cast<std::uint32_t>(faceIndex) >= faces || !file.Has(12, 4ull * faces))
      return "the collection does not hold face " + std::to_string(faceIndex);
    at = file.U32(12 + 4ull * static_cast<std::uint32_t>(faceIndex));
  } else if (faceIndex != 0) {
    const std::uint32_t version = file.U32(0);
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F) return "not a TrueType or OpenType font";
    return "a single font has no face " + std::to_string(faceIndex);
  }
  if (auto e = CheckFace(file, at)) return *e;
  return {};
}

}  // namespace engine

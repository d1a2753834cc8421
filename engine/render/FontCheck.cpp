#include "engine/render/FontCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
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

// A table tag as a message may show it: a damaged file's tag can be any four bytes.
std::string Shown(std::string_view tag) {
  std::string out;
  for (unsigned char c : tag) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  return out;
}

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
    if (!file.Has(offset, length)) return "table " + Shown(tag) + " lies past the end of the file";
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

// The flags and coordinates of a simple glyph after its instructions: the flags say how
// many coordinate bytes follow, and the rasteriser reads them all without looking; every
// point must lie inside the glyph's box, which sizes the bitmap it is drawn into.
bool PointsFit(const Bytes& glyph, std::uint64_t at, std::uint32_t points) {
  std::vector<std::uint8_t> flags;
  flags.reserve(points);
  while (flags.size() < points) {
    if (!glyph.Has(at, 1)) return false;
    const std::uint8_t f = glyph.data[at++];
    std::uint32_t repeat = 1;
    if (f & 8) {
      if (!glyph.Has(at, 1)) return false;
      repeat += glyph.data[at++];
    }
    for (std::uint32_t r = 0; r < repeat && flags.size() < points; ++r) flags.push_back(f);
  }
  const std::int32_t box[4] = {static_cast<std::int16_t>(glyph.U16(2)), static_cast<std::int16_t>(glyph.U16(4)),
                               static_cast<std::int16_t>(glyph.U16(6)), static_cast<std::int16_t>(glyph.U16(8))};
  // x deltas, then y deltas: a short one (1 byte, sign in the flag), none (same), or 2 bytes.
  for (int axis = 0; axis < 2; ++axis) {
    const std::uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
    std::int32_t value = 0;
    for (const std::uint8_t f : flags) {
      if (f & shortBit) {
        if (!glyph.Has(at, 1)) return false;
        value += (f & sameBit) ? glyph.data[at] : -glyph.data[at];
        ++at;
      } else if (!(f & sameBit)) {
        if (!glyph.Has(at, 2)) return false;
        value += static_cast<std::int16_t>(glyph.U16(at));
        at += 2;
      }
      if (value < box[axis] || value > box[axis + 2]) return false;
    }
  }
  return true;
}

// A simple glyph: its contour ends rising, then instructions, flags and coordinates.
bool SimpleGlyphFits(const Bytes& glyph, std::uint32_t contours) {
  const std::uint64_t instructions = 10 + 2ull * contours;
  if (!glyph.Has(instructions, 2)) return false;
  // Each contour at least a triangle: the rasteriser trips over fewer points.
  std::int64_t last = -1;
  for (std::uint32_t c = 0; c < contours; ++c) {
    const std::int64_t end = glyph.U16(10 + 2ull * c);
    if (end < last + 3) return false;
    last = end;
  }
  return PointsFit(glyph, instructions + 2 + glyph.U16(instructions), static_cast<std::uint32_t>(last + 1));
}

// A composite glyph's parts: each record inside the glyph and naming a simple glyph (parts
// of parts are refused, so that drawing never recurses without end).
bool CompositeFits(const Bytes& glyph, const std::vector<std::uint64_t>& starts, const Bytes& glyf) {
  const std::uint64_t glyphs = starts.size() - 1;
  std::uint64_t at = 10;
  for (bool more = true; more;) {
    if (!glyph.Has(at, 4)) return false;
    const std::uint32_t flags = glyph.U16(at), part = glyph.U16(at + 2);
    const std::uint64_t record = at;
    more = flags & 0x20;
    at += 4 + (flags & 1 ? 4 : 2) + (flags & 8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
    // Parts placed by matching points (no x/y offsets) are not drawn by the rasteriser, and
    // scaled parts could leave the composite's box.
    if (!glyph.Has(0, at) || part >= glyphs || !(flags & 2) || (flags & (8 | 0x40 | 0x80))) return false;
    const std::int32_t dx = flags & 1 ? static_cast<std::int16_t>(glyph.U16(record + 4)) : static_cast<std::int8_t>(glyph.data[record + 4]);
    const std::int32_t dy = flags & 1 ? static_cast<std::int16_t>(glyph.U16(record + 6)) : static_cast<std::int8_t>(glyph.data[record + 5]);
    const Bytes partGlyph = glyf.Sub(starts[part], starts[part + 1] - starts[part]);
    if (partGlyph.size == 0) continue;
    if (partGlyph.size < 10 || static_cast<std::int16_t>(partGlyph.U16(0)) < 0) return false;
    for (int c = 0; c < 4; ++c) {
      const std::int32_t edge = static_cast<std::int16_t>(partGlyph.U16(2 + 2 * c)) + (c % 2 ? dy : dx);
      const std::int32_t low = static_cast<std::int16_t>(glyph.U16(2 + 2 * (c % 2)));
      const std::int32_t high = static_cast<std::int16_t>(glyph.U16(6 + 2 * (c % 2)));
      if (edge < low || edge > high) return false;
    }
  }
  return true;
}

// The box in a glyph's header sizes its place in the atlas: a box many ems wide would
// ask the packer for a rectangle larger than any atlas.
bool BoxFits(const Bytes& glyph, std::uint32_t units) {
  const auto xMin = static_cast<std::int16_t>(glyph.U16(2)), yMin = static_cast<std::int16_t>(glyph.U16(4));
  const auto xMax = static_cast<std::int16_t>(glyph.U16(6)), yMax = static_cast<std::int16_t>(glyph.U16(8));
  const std::int64_t limit = 4ll * units;
  return xMin <= xMax && yMin <= yMax && xMax - xMin <= limit && yMax - yMin <= limit;
}

Error CheckOutlines(const Tables& t, std::uint32_t glyphs, bool longOffsets, std::uint32_t units) {
  const int width = longOffsets ? 4 : 2;
  if (!t.loca->Has(0, static_cast<std::uint64_t>(glyphs + 1) * width)) return "the glyph locations are cut short";
  std::vector<std::uint64_t> starts(glyphs + 1);
  for (std::uint32_t g = 0; g <= glyphs; ++g) {
    starts[g] = longOffsets ? t.loca->U32(4ull * g) : 2ull * t.loca->U16(2ull * g);
    if ((g > 0 && starts[g] < starts[g - 1]) || starts[g] > t.glyf->size) return "a glyph lies outside the outline table";
  }
  for (std::uint32_t g = 0; g < glyphs; ++g) {
    const Bytes glyph = t.glyf->Sub(starts[g], starts[g + 1] - starts[g]);
    if (glyph.size == 0) continue;
    if (!glyph.Has(0, 10)) return "a glyph's outline is cut short";
    if (!BoxFits(glyph, units)) return "a glyph is larger than a font's glyphs can be";
    const auto contours = static_cast<std::int16_t>(glyph.U16(0));
    const bool fits = contours < 0 ? CompositeFits(glyph, starts, *t.glyf) : SimpleGlyphFits(glyph, contours);
    if (!fits) return "a glyph's outline is damaged";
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

// Item `i` of a CFF INDEX already checked by SkipIndex.
Bytes IndexItem(const Bytes& cff, std::uint64_t at, std::uint32_t i) {
  const int offSize = cff.data[at + 2];
  const std::uint64_t offsets = at + 3, dataStart = offsets + (cff.U16(at) + 1ull) * offSize - 1;
  const std::uint64_t from = cff.U(offsets + i * offSize, offSize), to = cff.U(offsets + (i + 1ull) * offSize, offSize);
  return cff.Sub(dataStart + from, to - from);
}

// The entries of a CFF dictionary the rasteriser reads: operator -> its last two operands.
struct CffDict {
  std::optional<std::pair<std::int64_t, std::int64_t>> charStrings, privateDict, fdArray, fdSelect, subrs;
  std::int64_t charStringType = 2;
};

// The operand that starts with byte b (already read); `at` moves past it. A real number is
// skipped and reads as 0; a byte that starts no operand, or one cut short, is nothing.
std::optional<std::int64_t> ReadOperand(const Bytes& d, std::uint64_t& at, std::uint8_t b) {
  if (b >= 32 && b <= 246) return b - 139;
  if (b >= 247 && b <= 254 && at < d.size)
    return (b < 251 ? 1 : -1) * ((b - (b < 251 ? 247 : 251)) * 256 + d.data[at++] + 108);
  if (b == 28 && d.Has(at, 2)) {
    const std::int64_t value = static_cast<std::int16_t>(d.U16(at));
    at += 2;
    return value;
  }
  if (b == 29 && d.Has(at, 4)) {
    const std::int64_t value = static_cast<std::int32_t>(d.U32(at));
    at += 4;
    return value;
  }
  if (b == 30) {  // a real number: skipped to its end nibble
    while (at < d.size && (d.data[at] & 0x0f) != 0x0f && (d.data[at] >> 4) != 0x0f) ++at;
    ++at;
    return 0;
  }
  return std::nullopt;
}

void SetEntry(CffDict& dict, int op, const std::int64_t (&operands)[2]) {
  const auto pair = std::make_pair(operands[0], operands[1]);
  if (op == 17) dict.charStrings = pair;
  if (op == 18) dict.privateDict = pair;
  if (op == 19) dict.subrs = pair;
  if (op == 1206) dict.charStringType = operands[1];
  if (op == 1236) dict.fdArray = pair;
  if (op == 1237) dict.fdSelect = pair;
}

std::optional<CffDict> ReadDict(const Bytes& d) {
  CffDict dict;
  std::int64_t operands[2] = {0, 0};
  for (std::uint64_t at = 0; at < d.size;) {
    const std::uint8_t b = d.data[at++];
    if (b <= 21) {  // an operator, with the operands before it
      int op = b;
      if (b == 12) {
        if (at >= d.size) return std::nullopt;
        op = 1200 + d.data[at++];
      }
      SetEntry(dict, op, operands);
      operands[0] = operands[1] = 0;
      continue;
    }
    const auto value = ReadOperand(d, at, b);
    if (!value) return std::nullopt;
    operands[0] = operands[1];
    operands[1] = *value;
  }
  return dict;
}

bool InTable(const Bytes& cff, std::int64_t at, std::int64_t size) {
  return at >= 0 && size >= 0 && cff.Has(static_cast<std::uint64_t>(at), static_cast<std::uint64_t>(size));
}

// A Private dictionary (size, offset) and the local subroutines it points at.
bool PrivateFits(const Bytes& cff, const std::pair<std::int64_t, std::int64_t>& sizeAndOffset) {
  const auto [size, offset] = sizeAndOffset;
  if (!InTable(cff, offset, size)) return false;
  auto dict = ReadDict(cff.Sub(offset, size));
  if (!dict) return false;
  return !dict->subrs || (offset + dict->subrs->second >= 0 && SkipIndex(cff, offset + dict->subrs->second));
}

// A CID font's dictionaries and the table choosing one per glyph.
bool FontDictsFit(const Bytes& cff, const CffDict& top, std::uint32_t glyphs) {
  if (!top.fdSelect) return false;
  std::uint32_t fonts = 0;
  const std::int64_t at = top.fdArray->second;
  if (at < 0 || !SkipIndex(cff, at, &fonts) || fonts == 0) return false;
  for (std::uint32_t f = 0; f < fonts; ++f) {
    auto dict = ReadDict(IndexItem(cff, at, f));
    if (!dict || (dict->privateDict && !PrivateFits(cff, *dict->privateDict))) return false;
  }
  const std::int64_t select = top.fdSelect->second;
  if (!InTable(cff, select, 1)) return false;
  if (cff.data[select] == 0) {
    if (!InTable(cff, select + 1, glyphs)) return false;
    for (std::uint32_t g = 0; g < glyphs; ++g)
      if (cff.data[select + 1 + g] >= fonts) return false;
    return true;
  }
  if (cff.data[select] != 3 || !InTable(cff, select + 1, 2)) return false;
  const std::uint32_t ranges = cff.U16(select + 1);
  if (!InTable(cff, select + 3, 3ll * ranges + 2)) return false;
  for (std::uint32_t r = 0; r < ranges; ++r)
    if (cff.data[select + 3 + 3 * r + 2] >= fonts) return false;
  return true;
}

Error CheckCff(const Bytes& cff, std::uint32_t glyphs) {
  if (!cff.Has(0, 4) || cff.data[0] != 1 || !cff.Has(0, cff.data[2])) return "the CFF outlines have no header";
  auto at = SkipIndex(cff, cff.data[2]);  // names
  const std::uint64_t topAt = at.value_or(0);
  std::uint32_t topDicts = 0;
  if (at) at = SkipIndex(cff, *at, &topDicts);  // top dictionaries
  if (at) at = SkipIndex(cff, *at);             // strings
  if (at) at = SkipIndex(cff, *at);             // global subroutines
  if (!at || topDicts == 0) return "the CFF outlines' indexes are damaged";
  const auto top = ReadDict(IndexItem(cff, topAt, 0));
  if (!top || top->charStringType != 2 || !top->charStrings) return "the CFF outlines' dictionary is damaged";
  std::uint32_t charStrings = 0;
  if (top->charStrings->second <= 0 || !SkipIndex(cff, top->charStrings->second, &charStrings) || charStrings < glyphs)
    return "the CFF outlines do not hold every glyph";
  if (top->privateDict && !PrivateFits(cff, *top->privateDict)) return "the CFF outlines' private dictionary is damaged";
  if (top->fdArray && !FontDictsFit(cff, *top, glyphs)) return "the CFF outlines' font dictionaries are damaged";
  return std::nullopt;
}

// The rasteriser's binary search over a format-4 map steps by the header's search range and
// range shift: they must be the ones the segment count gives, or it reads outside the map.
bool SearchFieldsFit(const Bytes& sub, std::uint64_t segments) {
  std::uint64_t range = 1, selector = 0;
  while (range * 2 <= segments) range *= 2, ++selector;
  return sub.U16(8) == 2 * range && sub.U16(10) == selector && sub.U16(12) == 2 * segments - 2 * range;
}

// Whether the rasteriser picks this encoding record's map (Unicode ones; the last wins).
bool IsUnicodeRecord(std::uint32_t platform, std::uint32_t encoding) {
  return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

// A format-4 map: its search fields, its segments inside it, and every glyph it names
// below `glyphs` (the rasteriser reads widths and outlines by that number unchecked).
bool Format4Fits(const Bytes& sub, std::uint32_t glyphs) {
  const std::uint64_t segments2 = sub.Has(0, 14) ? sub.U16(6) : 0;
  if (segments2 == 0 || segments2 % 2 || !sub.Has(14, 4 * segments2 + 2) || !SearchFieldsFit(sub, segments2 / 2))
    return false;
  std::uint64_t characters = 0;
  for (std::uint64_t s = 0; s < segments2; s += 2) {
    const std::uint64_t end = sub.U16(14 + s), start = sub.U16(16 + segments2 + s);
    const std::uint32_t delta = sub.U16(16 + 2 * segments2 + s);
    const std::uint64_t rangeAt = 16 + 3 * segments2 + s, range = sub.U16(rangeAt);
    if (end < start) continue;
    characters += end - start + 1;
    if (characters > 2 * 65536) return false;  // segments overlap
    if (range && !sub.Has(rangeAt + range, 2 * (end - start) + 2)) return false;
    for (std::uint64_t c = start; c <= end; ++c) {
      const std::uint32_t glyph = range ? sub.U16(rangeAt + range + 2 * (c - start)) : (c + delta) & 0xffff;
      if (glyph >= glyphs && !(c == 0xffff && glyph == 0)) return false;
    }
  }
  return true;
}

// One map the rasteriser may read: inside the table, and naming glyphs below `glyphs`.
bool MapFits(const Bytes& sub, std::uint32_t format, std::uint32_t glyphs) {
  switch (format) {
    case 0:
      if (!sub.Has(0, 262)) return false;
      for (int c = 0; c < 256; ++c)
        if (sub.data[6 + c] >= glyphs) return false;
      return true;
    case 6: {
      if (!sub.Has(0, 10) || !sub.Has(10, 2ull * sub.U16(8))) return false;
      for (std::uint32_t i = 0; i < sub.U16(8); ++i)
        if (sub.U16(10 + 2ull * i) >= glyphs) return false;
      return true;
    }
    case 4: return Format4Fits(sub, glyphs);
    default: {  // 12 and 13
      if (!sub.Has(0, 16) || !sub.Has(16, 12ull * sub.U32(12))) return false;
      for (std::uint64_t g = 0; g < sub.U32(12); ++g) {
        const std::uint64_t at = 16 + 12 * g, first = sub.U32(at), last = sub.U32(at + 4), glyph = sub.U32(at + 8);
        if (last >= first && (format == 12 ? glyph + (last - first) : glyph) >= glyphs) return false;
      }
      return true;
    }
  }
}

Error CheckCmap(const Bytes& cmap, std::uint32_t glyphs) {
  if (!cmap.Has(0, 4)) return "the character map is cut short";
  const std::uint32_t count = cmap.U16(2);
  if (!cmap.Has(4, 8ull * count)) return "the character map is cut short";
  // The rasteriser reads one map: that of the last Unicode record.
  std::optional<std::uint64_t> chosen;
  for (std::uint32_t i = 0; i < count; ++i)
    if (IsUnicodeRecord(cmap.U16(4 + 8ull * i), cmap.U16(6 + 8ull * i))) chosen = cmap.U32(8 + 8ull * i);
  if (!chosen) return "the font maps no Unicode characters";
  const std::uint64_t at = *chosen;
  if (!cmap.Has(at, 4)) return "a character map lies outside its table";
  const std::uint32_t format = cmap.U16(at);
  std::uint64_t length = 0;
  if (format == 0 || format == 4 || format == 6) length = cmap.U16(at + 2);
  else if (format == 12 || format == 13) length = cmap.Has(at, 8) ? cmap.U32(at + 4) : ~0ull;
  else return "a character map is in a form the text drawing cannot read";
  if (!cmap.Has(at, length)) return "a character map lies outside its table";
  if (!MapFits(cmap.Sub(at, length), format, glyphs)) return "a character map is damaged";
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
  // Text is scaled by the line height: a height near zero would blow every glyph up.
  const std::int64_t lineHeight = static_cast<std::int16_t>(t.hhea->U16(4)) - static_cast<std::int16_t>(t.hhea->U16(6));
  if (lineHeight < units / 4 || lineHeight > 4ll * units) return "the font's line height is out of proportion";
  const std::uint32_t metrics = t.hhea->U16(34);
  if (metrics == 0 || metrics > glyphs || !t.hmtx->Has(0, 4ull * metrics + 2ull * (glyphs - metrics)))
    return "the glyph widths are cut short";
  if (auto e = CheckCmap(*t.cmap, glyphs)) return e;
  if (t.loca && t.glyf) return CheckOutlines(t, glyphs, locFormat == 1, units);
  return CheckCff(*t.cff, glyphs);
}

}  // namespace

std::string CheckFont(const std::uint8_t* data, std::size_t size, int faceIndex) {
  if (!data || size < 12) return "the file is too short to be a font";
  if (size > kMaxFontBytes) return "the file is larger than a font can be";
  const Bytes file{data, size};
  std::uint64_t at = 0;
  if (std::memcmp(data, "ttcf", 4) == 0) {
    const std::uint32_t version = file.U32(4), faces = file.U32(8);
    if (version != 0x00010000 && version != 0x00020000) return "not a font collection of a known version";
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

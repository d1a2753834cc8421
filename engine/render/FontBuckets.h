#pragma once
// Which font sizes the atlas bakes, and which characters at each: a text is drawn from the
// baked size nearest above its own (never more than about 12% larger), so glyphs are drawn
// at close to their own pixel size and stay sharp from 10 px to 256 px. Each size holds
// only the characters drawn at it (and the digits), so a big score costs ten digits, not
// an alphabet.
#include <map>
#include <string_view>

#include "engine/render/GlyphSet.h"

namespace engine::render_detail {

class FontBuckets {
 public:
  // The baked pixel size for text drawn at `pixels`.
  static int BucketFor(float pixels);
  // Adds the characters of `text` at the bucket; true when any was new there.
  bool Add(int bucket, std::string_view text);
  const std::map<int, GlyphSet>& sets() const { return sets_; }

 private:
  std::map<int, GlyphSet> sets_;
};

}  // namespace engine::render_detail

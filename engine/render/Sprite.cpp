/*
 * Turns packaged image bytes into RGBA pixels held in one immutable block that copies of a sprite
 * share. Load reads the bytes and passes them to Decode, which tests the size in the header before
 * it decodes; both return failure in the result, and Load also logs it.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "engine/platform/Log.h"
#include "engine/render/PackagedFile.h"
#include "engine/render/ResourceLimits.h"

namespace engine {

// Returns a reference, so a sprite without data needs a vector that outlives the call: the static
// empty one.
const std::vector<std::uint8_t>& Sprite::pixels() const {
  static const std::vector<std::uint8_t> kEmpty;
  return data_ ? data_->pixels : kEmpty;
}

ResourceResult<Sprite> Sprite::Decode(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0, channels = 0;
  // The size first, from the header alone: a huge icon would take gigabytes and leave the
  // GPU upload failing behind it.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
      (w > kMaxTextureSide || h > kMaxTextureSide || static_cast<std::int64_t>(w) * h > kMaxTexturePixels))
    return ResourceResult<Sprite>::Fail(
        fmt::format("image {} is {}x{}: larger than the {}x{} an image may be", path, w, h, kMaxTextureSide, kMaxTextureSide));
  // The final 4 makes stb deliver RGBA whatever the file holds; `channels` still receives the
  // file's own count, so the buffer's size must come from 4.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!decoded) {
    const char* reason = stbi_failure_reason();
    return ResourceResult<Sprite>::Fail(fmt::format("cannot decode image {}: {}", path, reason ? reason : "unknown"));
  }
  auto data = std::make_shared<Data>();
  data->width = w;
  data->height = h;
  // Widened before multiplying, so the byte count is not computed in int.
  data->pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(decoded);
  Sprite sprite;
  sprite.path_ = path;
  sprite.data_ = std::move(data);
  return ResourceResult<Sprite>::Ok(std::move(sprite));
}

ResourceResult<Sprite> Sprite::Load(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!render_detail::ReadPackagedFile(path, bytes, error)) {
    Log::Error(fmt::format("sprite {}: {}", path, error));
    return ResourceResult<Sprite>::Fail(error);
  }
  auto result = Decode(path, bytes);
  if (!result) Log::Error(fmt::format("sprite {}: {}", path, result.error()));
  return result;
}

}  // namespace engine

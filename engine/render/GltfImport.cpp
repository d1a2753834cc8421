// The one translation unit that compiles tinygltf (and with it nlohmann-json's parser).
#include <fstream>  // tinygltf's writer needs it and leaves it out without its file system
#define TINYGLTF_IMPLEMENTATION
#include "engine/render/TinyGltf.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>

#include "engine/platform/Resources.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/PackagedFile.h"
#include "engine/render/ResourceLimits.h"

namespace engine {

namespace {

std::string TextureLimitError(int w, int h) {
  return fmt::format("texture of {}x{} pixels is over the limit of {} a side and {} pixels", w, h, kMaxTextureSide,
                     kMaxTexturePixels);
}

// Asks the image its size before decoding it, so an oversize texture costs nothing.
bool DecodeImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  int w = 0, h = 0, channels = 0;
  // Only the header is parsed here, and a failure at this point usually means the bytes are no
  // image format stb_image knows.
  if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    const char* reason = stbi_failure_reason();
    // Messages are appended with a line break because err may already hold text; FirstLine tidies
    // the joins at the end.
    if (err) *err += fmt::format("cannot decode texture: {}\n", reason ? reason : "unknown format");
    return false;
  }
  // The product is taken in 64 bits, since a picture of 65536 x 65536 would overflow a 32-bit int
  // before it could be compared.
  if (w > kMaxTextureSide || h > kMaxTextureSide || static_cast<std::int64_t>(w) * h > kMaxTexturePixels) {
    if (err) *err += TextureLimitError(w, h) + "\n";
    return false;
  }
  // The final 4 makes stb_image expand the pixels to RGBA. channels still receives the count
  // stored in the file, so the fields below are set to fixed values and not taken from it.
  stbi_uc* decoded = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!decoded) {
    if (err) *err += "cannot decode texture\n";
    return false;
  }
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  // The pixels are copied, so stb_image's own buffer has to be freed afterwards. A 2x3 image gives
  // 24 bytes.
  image->image.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(decoded);
  return true;
}

// Compares whole path components: "a..b/x.bin" passes, while "textures/../x.bin" is refused
// although it would end up in the starting folder.
bool ClimbsOut(const std::string& path) {
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return true;
  return false;
}

// Side files of a .gltf (buffers, images) come from the packaged resources as well.
bool SideFileExists(const std::string& path, void*) {
  if (ClimbsOut(path)) return false;
  // With an error_code, is_regular_file answers false on a failed lookup instead of throwing
  // through tinygltf.
  std::error_code ec;
  if (std::filesystem::path(path).is_absolute()) return std::filesystem::is_regular_file(path, ec);
  return Resources::Exists(path);
}

// tinygltf expands paths through this callback; returning the path as it is leaves "~" and
// environment variables unsubstituted.
std::string SameName(const std::string& path, void*) { return path; }

bool ReadSideFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
  std::string error;
  if (ClimbsOut(path)) error = "side file path refused: " + path;
  else render_detail::ReadPackagedFile(path, *out, error);
  // The size is checked once the file is in memory, and only when reading gave no error, so the
  // first error is the one reported.
  if (error.empty() && static_cast<std::int64_t>(out->size()) > kMaxModelFileBytes)
    error = fmt::format("side file {} is over the limit of {} bytes", path, kMaxModelFileBytes);
  if (!error.empty() && err) *err += error + "\n";
  return error.empty();
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are read only\n";
  return false;
}

// Keeps every line despite the name: trailing breaks and spaces go, inner breaks become
// semicolons, so "a\nb\n" turns into "a;b".
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ';');
  return text;
}

}  // namespace

ResourceResult<ModelData> ImportGltf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (static_cast<std::int64_t>(bytes.size()) > kMaxModelFileBytes)
    return ResourceResult<ModelData>::Fail(
        fmt::format("file of {} bytes is over the limit of {} bytes", bytes.size(), kMaxModelFileBytes));
  if (bytes.empty()) return ResourceResult<ModelData>::Fail("file is empty");

  tinygltf::TinyGLTF reader;
  reader.SetImageLoader(DecodeImage, nullptr);
  reader.SetFsCallbacks({SideFileExists, SameName, ReadSideFile, RefuseWrite, nullptr});
  tinygltf::Model gltf;
  std::string err, warn;
  // tinygltf resolves the side files a model names against this folder before it passes them to
  // the callbacks.
  const std::string baseDir = std::filesystem::path(path).parent_path().string();
  // A binary file is told by its first four bytes, not its extension. The size test comes first so
  // that memcmp does not read past a shorter file.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  const auto length = static_cast<unsigned int>(bytes.size());
  bool ok = binary ? reader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), length, baseDir)
                   : reader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                length, baseDir);
  // The fallback text covers a parser that fails without saying why; warnings are not passed on.
  if (!ok) return ResourceResult<ModelData>::Fail(err.empty() ? "not a glTF file" : FirstLine(err));
  return render_detail::ConvertGltf(gltf, path);
}

}  // namespace engine

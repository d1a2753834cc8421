/*
 * Builds a glTF document and its binary buffer side by side, then packs both into one .glb.
 * Floats, Indices and Png put their bytes into bin through View, and each returns the index by
 * which later JSON refers to the data. A piece must therefore be added before the mesh, texture or
 * material that names it. Glb adds the buffer entry last, when the final size of bin is known.
 */
#include "GltfFixture.h"

#include <stb_image_write.h>

#include <fstream>

namespace gltf_fixture {

// Each view starts on a multiple of four: after 6 bytes of indices, two zeros are added and the
// next view begins at 8. The padding belongs to no view. The data must not point into bin, as
// growing it can move the storage.
int Builder::View(const void* data, std::size_t bytes) {
  while (bin.size() % 4) bin.push_back(0);
  const std::size_t offset = bin.size();
  bin.resize(offset + bytes);
  std::memcpy(bin.data() + offset, data, bytes);
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
  return static_cast<int>(doc["bufferViews"].size()) - 1;
}

int Builder::Accessor(int view, int componentType, std::size_t count, const char* type) {
  doc["accessors"].push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
  return static_cast<int>(doc["accessors"].size()) - 1;
}

// The accessor counts elements and not floats: 12 values with 3 components make 4.
int Builder::Floats(const std::vector<float>& values, const char* type, int components) {
  int view = View(values.data(), values.size() * sizeof(float));
  return Accessor(view, 5126, values.size() / components, type);
}

int Builder::Indices(const std::vector<std::uint16_t>& values) {
  int view = View(values.data(), values.size() * sizeof(std::uint16_t));
  return Accessor(view, 5123, values.size(), "SCALAR");
}

// The encoded file goes into the buffer as it is, so it needs a view but no accessor. The pixels
// must number width * height, four bytes each, with no gap between rows.
int Builder::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        // Appending keeps the result whole even if the encoder hands over its output in several
        // pieces.
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, width, height, 4, rgba.data(), width * 4);
  int view = View(png.data(), png.size());
  doc["images"].push_back({{"bufferView", view}, {"mimeType", "image/png"}});
  return static_cast<int>(doc["images"].size()) - 1;
}

std::vector<std::uint8_t> Builder::Glb() const {
  // Works on a copy, so doc stays without a buffer entry and more can be added after a call. The
  // byteLength is that of bin before padding, while the chunk below states the padded length.
  nlohmann::json full = doc;
  full["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
  std::string json = full.dump();
  while (json.size() % 4) json.push_back(' ');
  std::vector<std::uint8_t> body(bin);
  while (body.size() % 4) body.push_back(0);
  std::vector<std::uint8_t> out;
  // Low byte first, as the format demands: 2 becomes 02 00 00 00.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(0x46546C67);  // "glTF"
  u32(2);
  // The total covers the 12-byte header and an 8-byte head for each chunk: with 400 bytes of JSON
  // and 100 of data it is 528.
  u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + body.size()));
  u32(static_cast<std::uint32_t>(json.size()));
  u32(0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  u32(static_cast<std::uint32_t>(body.size()));
  u32(0x004E4942);  // "BIN"
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

void Builder::WriteGlb(const std::string& path) const {
  auto bytes = Glb();
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // method returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

Builder TwoPrimitiveModel() {
  Builder b;
  // Quad facing -z (towards a camera in front of the model's back), texture coordinates.
  int quadPos = b.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3", 3);
  int quadNormal = b.Floats({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}, "VEC3", 3);
  int quadUv = b.Floats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2", 2);
  // The order 0, 2, 1 turns the face the same way as the normals: (1, 1, 0) x (1, 0, 0) = (0, 0,
  // -1).
  int quadIndex = b.Indices({0, 2, 1, 0, 3, 2});
  // Triangle without normals (the importer makes them), with vertex colours.
  int triPos = b.Floats({0, 0, 1, 1, 0, 1, 0, 1, 1}, "VEC3", 3);
  int triColor = b.Floats({1, 1, 1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1}, "VEC4", 4);
  int image = b.Png(2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
  b.doc["textures"] = {{{"source", image}}};
  b.doc["materials"] = {
      {{"name", "label"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}},
      {{"name", "leaf"},
       {"pbrMetallicRoughness",
        {{"baseColorFactor", {0, 1, 0, 1}}, {"metallicFactor", 0.2}, {"roughnessFactor", 0.7}}}}};
  b.doc["meshes"] = {{{"primitives",
                       {{{"attributes", {{"POSITION", quadPos}, {"NORMAL", quadNormal}, {"TEXCOORD_0", quadUv}}},
                         {"indices", quadIndex},
                         {"material", 0}},
                        {{"attributes", {{"POSITION", triPos}, {"COLOR_0", triColor}}}, {"material", 1}}}}}};
  // The child's scale applies before the parent's translation: the quad's corner (1, 1, 0) becomes
  // (2, 2, 0) and ends at (3, 2, 0).
  b.doc["nodes"] = {{{"name", "root"}, {"translation", {1, 0, 0}}, {"children", {1}}},
                    {{"name", "body"}, {"scale", {2, 2, 2}}, {"mesh", 0}}};
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.doc["scene"] = 0;
  return b;
}

}  // namespace gltf_fixture

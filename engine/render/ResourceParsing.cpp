// Mesh and material files are tiny JSON documents; nlohmann stays in this one file.
#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PackagedFile.h"

namespace engine {

namespace {

using nlohmann::json;

// An absent key counts as success and leaves out untouched, so the caller's default stands. On a
// bad value, out is also unchanged.
bool ReadVec3(const json& doc, const char* key, Vec3& out, std::string& error) {
  if (!doc.contains(key)) return true;
  // Indexing a const json requires the key to exist, which the contains check above ensures.
  const json& v = doc[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    error = fmt::format("\"{}\" must be an array of 3 numbers", key);
    return false;
  }
  out = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

bool ReadColor(const json& v, Color& out, std::string& error) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the form and rules out trailing characters, which sscanf alone would
    // ignore. "#ff8000" has 7 characters and gives 255, 128, 0 with alpha left at 255.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) {
      error = "\"color\" must look like #rrggbb or #rrggbbaa";
      return false;
    }
    out = Color::FromBytes(r, g, b, a);
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        error = "\"color\" channels must be numbers";
        return false;
      }
      c[i] = v[i].get<float>();
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
  }
  error = "\"color\" must be an array of 3 or 4 numbers or a #rrggbb string";
  return false;
}

// Shared body of both Load methods; T needs a static Parse that takes the text. The log line names
// the kind and path, while the returned error holds only the reason.
template <class T>
ResourceResult<T> LoadFile(const std::string& path, const char* what) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!render_detail::ReadPackagedFile(path, bytes, error)) {
    Log::Error(fmt::format("{} {}: {}", what, path, error));
    return ResourceResult<T>::Fail(error);
  }
  auto result = T::Parse(std::string(bytes.begin(), bytes.end()));
  if (!result) Log::Error(fmt::format("{} {}: {}", what, path, result.error()));
  return result;
}

}  // namespace

ResourceResult<Mesh> Mesh::Parse(const std::string& text) {
  // The false argument turns off exceptions: malformed text yields a discarded value instead. The
  // next check also rejects valid JSON of another type, such as [1, 2].
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return ResourceResult<Mesh>::Fail("not a JSON object");
  Mesh mesh;
  // The shape is the one required key; size and offset fall back to the defaults in Mesh.
  if (!doc.contains("shape") || !doc["shape"].is_string()) return ResourceResult<Mesh>::Fail("\"shape\" is missing");
  auto shape = MeshShapeFromName(doc["shape"].get<std::string>());
  if (!shape) return ResourceResult<Mesh>::Fail("unknown shape \"" + doc["shape"].get<std::string>() + "\"");
  mesh.shape = *shape;
  std::string error;
  // Evaluation stops at the first bad vector, so its message is the one returned.
  if (!ReadVec3(doc, "size", mesh.size, error) || !ReadVec3(doc, "offset", mesh.offset, error))
    return ResourceResult<Mesh>::Fail(error);
  return ResourceResult<Mesh>::Ok(mesh);
}

ResourceResult<Mesh> Mesh::Load(const std::string& path) { return LoadFile<Mesh>(path, "mesh"); }

ResourceResult<Material> Material::Parse(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return ResourceResult<Material>::Fail("not a JSON object");
  Material material;
  std::string error;
  // A document without a colour, such as {}, is valid and gives the default white.
  if (doc.contains("color") && !ReadColor(doc["color"], material.color, error))
    return ResourceResult<Material>::Fail(error);
  return ResourceResult<Material>::Ok(material);
}

ResourceResult<Material> Material::Load(const std::string& path) { return LoadFile<Material>(path, "material"); }

}  // namespace engine

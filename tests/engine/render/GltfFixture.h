#pragma once
// Writes small glTF files for the tests: a binary .glb from a JSON document and one
// buffer, with helpers to lay typed arrays into that buffer.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gltf_fixture {

struct Builder {
  nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};
  std::vector<std::uint8_t> bin;

  // Appends raw bytes as a buffer view and returns its index.
  int View(const void* data, std::size_t bytes);
  // Appends an accessor over `count` elements of `type` ("VEC3") in a new view.
  int Floats(const std::vector<float>& values, const char* type, int components);
  int Indices(const std::vector<std::uint16_t>& values);
  int Accessor(int view, int componentType, std::size_t count, const char* type);
  // A PNG of the given RGBA pixels, embedded through a buffer view; returns the image index.
  int Png(int width, int height, const std::vector<std::uint8_t>& rgba);

  std::vector<std::uint8_t> Glb() const;
  void WriteGlb(const std::string& path) const;
};

// Two primitives of one mesh under a two-level node hierarchy: a textured quad (material
// 0, a 2x2 red texture) and a green triangle with vertex colours (material 1).
Builder TwoPrimitiveModel();

}  // namespace gltf_fixture

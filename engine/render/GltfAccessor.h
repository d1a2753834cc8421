#pragma once
// Reads a glTF accessor's elements as floats, whatever their stored type, after checking
// once that every element lies inside its buffer: a damaged file fails here instead of
// reading past the end.
#include <cstddef>
#include <glm/vec4.hpp>
#include <string>

namespace tinygltf {
class Model;
}

namespace engine::render_detail {

class AccessorReader {
 public:
  // false (with `error` naming `what`) when the accessor is missing or does not fit its buffer.
  bool Open(const tinygltf::Model& gltf, int accessor, std::string& error, const char* what);
  bool RequireCount(std::size_t expected, std::string& error, const char* what) const;

  bool open() const { return data_ != nullptr; }
  std::size_t count() const { return count_; }
  int components() const { return components_; }
  // The first `n` components of element i (normalised integers map to 0..1 or -1..1);
  // the rest are 0, alpha 1.
  glm::vec4 Vec(std::size_t i, int n) const;
  double Scalar(std::size_t i) const { return Component(i, 0); }

 private:
  double Component(std::size_t i, int c) const;

  const unsigned char* data_ = nullptr;
  std::size_t count_ = 0, stride_ = 0;
  int componentType_ = 0, componentSize_ = 0, components_ = 0;
  bool normalized_ = false;
};

}  // namespace engine::render_detail

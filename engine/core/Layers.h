#pragma once
// Named layers (0..31) and masks of them. Layer 0 is "Default".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Gives `name` to `layer`; returns false when the index is out of range.
  static bool Define(int layer, std::string name);
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  static LayerMask Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace engine

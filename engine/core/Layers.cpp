/*
 * Keeps one process-wide table of 32 layer names, filled on first use and changed by Define, and
 * turns names into indices and masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  // The lowest index wins when layers share a name, and unnamed layers are skipped.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

bool Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return false;
  Names()[layer] = std::move(name);
  return true;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, for which Bit returns 0, so it adds nothing. With the initial names,
  // "Water" and "UI" give 16 | 32 = 48.
  for (auto n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine

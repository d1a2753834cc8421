#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/ShadowLayers.h"

using namespace engine::render_detail;

namespace {

std::vector<std::uint64_t> Keys(std::uint64_t first, int count) {
  std::vector<std::uint64_t> keys(count);
  std::iota(keys.begin(), keys.end(), first);
  return keys;
}

TEST(ShadowLayers, TheStillLayerIsDrawnAgainOnlyWhenWhatItHoldsNoLongerStands) {
  ShadowLayers layers;
  const auto shelves = Keys(100, 12);
  EXPECT_TRUE(layers.Update(shelves, shelves, false)) << "the first frame draws the layer";
  EXPECT_FALSE(layers.IsStill(100)) << "nothing has stood still for a frame yet";
  EXPECT_TRUE(layers.Update(shelves, shelves, false)) << "twelve casters came to rest";
  EXPECT_TRUE(layers.IsStill(100));
  EXPECT_FALSE(layers.Update(shelves, shelves, false));

  // A shopper walks: a new key every frame, drawn over the layer, never in it.
  for (std::uint64_t step = 0; step < 5; ++step) {
    auto keys = shelves;
    keys.push_back(1000 + step);
    EXPECT_FALSE(layers.Update(keys, keys, false)) << "step " << step;
    EXPECT_FALSE(layers.IsStill(1000 + step));
  }

  // A shelf too small to cast from here is left out of the frame but still stands.
  auto withoutOne = shelves;
  withoutOne.pop_back();
  EXPECT_FALSE(layers.Update(withoutOne, shelves, false));
  EXPECT_TRUE(layers.IsStill(shelves.back()));

  // A caster of the layer moves (its key changes): its shadow must not stay behind.
  auto moved = shelves;
  moved[0] = 5000;
  EXPECT_TRUE(layers.Update(moved, moved, false));
  EXPECT_FALSE(layers.IsStill(100));
  EXPECT_FALSE(layers.IsStill(5000)) << "it moved this frame";

  // The light's box moved: every texel of the layer is elsewhere.
  EXPECT_TRUE(layers.Update(moved, moved, true));
  EXPECT_TRUE(layers.IsStill(5000));
}

TEST(ShadowLayers, CasterKeysTellMovedMatricesAndOtherMeshesApart) {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 3, 1};
  const std::uint64_t key = CasterKey(7, 0, m);
  EXPECT_EQ(CasterKey(7, 0, m), key);
  EXPECT_NE(CasterKey(8, 0, m), key);
  EXPECT_NE(CasterKey(7, 1, m), key);
  m[12] += 0.001f;
  EXPECT_NE(CasterKey(7, 0, m), key);
}

}  // namespace

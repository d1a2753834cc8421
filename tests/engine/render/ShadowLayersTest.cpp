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
  EXPECT_FALSE(layers.IsStill(100)) << "nothing has stood still yet";
  for (int frame = 2; frame < ShadowLayers::kFramesAtRest; ++frame)
    ASSERT_FALSE(layers.Update(shelves, shelves, false)) << "frame " << frame;
  EXPECT_TRUE(layers.Update(shelves, shelves, false)) << "twelve casters came to rest";
  EXPECT_TRUE(layers.IsStill(100));
  EXPECT_FALSE(layers.Update(shelves, shelves, false));

  // A shopper walks, waits a moment and walks on: drawn over the layer, never in it.
  std::uint64_t shopper = 1000;
  for (int frame = 0; frame < 20; ++frame) {
    if (frame < 5 || frame > 10) ++shopper;
    auto keys = shelves;
    keys.push_back(shopper);
    EXPECT_FALSE(layers.Update(keys, keys, false)) << "frame " << frame;
    EXPECT_FALSE(layers.IsStill(shopper));
  }

  // A shelf too small to cast from here is left out of the frame but still stands.
  auto withoutOne = shelves;
  withoutOne.pop_back();
  EXPECT_FALSE(layers.Update(withoutOne, shelves, false));
  EXPECT_TRUE(layers.IsStill(shelves.back()));

  // A caster of the layer is taken away (its key changes): its shadow stays behind for a
  // few frames at most.
  auto moved = shelves;
  moved[0] = 5000;
  for (int frame = 0; frame < ShadowLayers::kFramesAShadowLingers; ++frame)
    ASSERT_FALSE(layers.Update(moved, moved, false)) << "frame " << frame;
  EXPECT_TRUE(layers.Update(moved, moved, false));
  EXPECT_FALSE(layers.IsStill(100));
  EXPECT_FALSE(layers.IsStill(5000)) << "it has not stood long enough";
  EXPECT_TRUE(layers.IsStill(101));

  // Many taken at once are redrawn at once.
  auto many = moved;
  for (int i = 1; i <= ShadowLayers::kGoneToRedraw; ++i) many[i] = 6000 + i;
  EXPECT_TRUE(layers.Update(many, many, false));

  // The light's box moved: every texel of the layer is elsewhere.
  EXPECT_TRUE(layers.Update(many, many, true));
  EXPECT_TRUE(layers.IsStill(many.back()));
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

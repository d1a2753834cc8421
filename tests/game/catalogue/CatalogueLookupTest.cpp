/*
 * Checks the two lookups over goods records: by kind in GoodsItemConfigAsset, and by kind or name
 * in GoodsFac. In both the first match wins, but a miss differs: the asset gives null, the other
 * an empty record.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/shopping/GoodsFac.h"
#include "game/shopping/GoodsItemConfigAsset.h"

using Velmora::common::GoodItemType;
using Velmora::Orvel::GoodItemConfig;
using Velmora::Orvel::GoodsItemConfigAsset;
using Velmora::Orvel::Scripts::GoodsFac;

TEST(GoodsItemConfigAsset, TheFirstRowOfAKindWinsAndAMissingKindGivesNothing) {
  GoodsItemConfigAsset asset;
  // The two Cola rows differ only in their icon, which tells them apart below.
  asset.configs.push_back(GoodItemConfig{"icons/cola-a", {}, GoodItemType::Cola, {}});
  asset.configs.push_back(GoodItemConfig{"icons/chips", {}, GoodItemType::Chips1, {}});
  asset.configs.push_back(GoodItemConfig{"icons/cola-b", {}, GoodItemType::Cola, {}});

  const GoodItemConfig* row = nullptr;
  EXPECT_TRUE(asset.TryGetConfig(GoodItemType::Cola, row));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->icon, "icons/cola-a");
  // Comparing addresses shows that the result points at the row inside the asset, not at a copy.
  EXPECT_EQ(asset.GetGoodsConfig(GoodItemType::Cola), &asset.configs[0]);

  // Starts from a valid row, so the null below proves that a failed lookup clears the pointer and
  // does not leave the old one.
  row = &asset.configs[1];
  EXPECT_FALSE(asset.TryGetConfig(GoodItemType::Tvinkies, row));
  EXPECT_EQ(row, nullptr);
  EXPECT_EQ(asset.GetGoodsConfig(GoodItemType::Tvinkies), nullptr);
}

TEST(GoodsFac, LooksUpByKindOrExactNameAndFallsBackToTheEmptyRecord) {
  engine::World world;
  auto* colaTemplate = world.CreateTemplate("Cola");
  auto* fac = world.CreateObject("GoodsFac")->AddComponent<GoodsFac>();
  fac->configs.push_back({"Cola", GoodItemType::Cola, {}, colaTemplate});
  // Shares its name with the record before it, so a lookup by name has two candidates and must
  // give the first, of kind Cola.
  fac->configs.push_back({"Cola", GoodItemType::Cola_green, {}, {}});
  // An empty name is matched like any other name and does not count as a miss.
  fac->configs.push_back({"", GoodItemType::SM_Prop_Milk_01, {}, {}});
  EXPECT_EQ(GoodsFac::instance(), fac);

  EXPECT_EQ(fac->GetGoodItemConfig(GoodItemType::Cola).prefab.get(), colaTemplate);
  EXPECT_EQ(fac->GetGoodItemConfig("Cola").type, GoodItemType::Cola);
  EXPECT_EQ(fac->GetGoodItemConfig("cola").type, GoodItemType::Cube);  // case-sensitive: no match
  EXPECT_EQ(fac->GetGoodItemConfig("").type, GoodItemType::SM_Prop_Milk_01);

  // The empty record has type Cube, so the type alone does not mark a miss; the name and both
  // prefabs are empty as well.
  const GoodsFac::GoodsItemConfig none = fac->GetGoodItemConfig(GoodItemType::Tvinkies);
  EXPECT_EQ(none.type, GoodItemType::Cube);
  EXPECT_EQ(none.name, "");
  EXPECT_FALSE(none.prefab);
  EXPECT_FALSE(none.iconPrefab);
}

/*
 * Builds goods templates from catalogue rows and checks both what each template carries and how
 * the two lookups, the config asset and the goods factory, find it again. One test uses three
 * handmade rows, where exact numbers can be traced; the other loads the shipped catalogue and
 * walks through every kind. Both capture the log while building and expect it to stay empty.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/scene/GoodsTemplates.h"
#include "game/shopping/GoodsFac.h"
#include "game/shopping/GoodsItemConfigAsset.h"
#include "game/shopping/GoodsItemController.h"

using Velmora::common::GoodItemType;
using Velmora::Orvel::GoodsCatalogue;
using Velmora::Orvel::GoodsCatalogueRow;
using Velmora::Orvel::GoodsItemConfigAsset;
using Velmora::Orvel::Scripts::GoodsFac;

namespace {
// The score is set one above the reward so that a mix-up of the two fields shows: a reward of 6
// goes with a score of 7.
GoodsCatalogueRow Row(GoodItemType kind, int reward, engine::MeshShape shape, engine::Vec3 size, bool accent) {
  GoodsCatalogueRow row;
  row.kind = kind;
  row.score = reward + 1;
  row.reward = reward;
  row.H = 2;
  row.S = 1;
  row.flyTime = 0.4f;
  row.flyHeight = 2.5f;
  row.look.shape = shape;
  row.look.size = size;
  row.look.color = engine::Color::Red();
  if (accent) row.look.accent = engine::Color::White();
  return row;
}
}  // namespace

TEST(GoodsTemplates, EachRowBecomesATemplateWithItsValuesPhysicsAndLook) {
  engine::World world;
  GoodsCatalogue catalogue;
  // The third row repeats Cola with a reward of 99 and another shape, so a lookup that let later
  // rows win would return the wrong template.
  catalogue.rows = {Row(GoodItemType::Cola, 6, engine::MeshShape::Cylinder, {0.3f, 0.5f, 0.3f}, true),
                    Row(GoodItemType::ToyRabbit, 20, engine::MeshShape::Capsule, {0.4f, 0.8f, 0.4f}, false),
                    Row(GoodItemType::Cola, 99, engine::MeshShape::Box, {1, 1, 1}, false)};
  GoodsItemConfigAsset asset;
  auto* fac = world.CreateObject("GoodsFac")->AddComponent<GoodsFac>();
  engine::LogCapture log;
  const auto templates = BuildGoodsTemplates(world, catalogue, asset, *fac, {/*goodsLayer=*/9});
  EXPECT_TRUE(log.Lines().empty());
  // The repeated kind still gets its own template, so the results line up with the rows by index.
  ASSERT_EQ(templates.size(), 3u);

  engine::SceneObject* cola = templates[0];
  EXPECT_EQ(cola->name(), "Cola");
  EXPECT_TRUE(cola->isTemplate());
  EXPECT_EQ(cola->layer(), 9);
  auto* goods = cola->GetComponent<GoodsItemController>();
  ASSERT_NE(goods, nullptr);
  EXPECT_EQ(goods->GoodsType(), GoodItemType::Cola);
  EXPECT_EQ(goods->Reward(), 6);
  EXPECT_EQ(goods->score, 7);
  EXPECT_EQ(goods->H, 2);
  EXPECT_FLOAT_EQ(goods->flyTime, 0.4f);
  auto* box = cola->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->enabled());
  // The box takes the look's size. A height of 0.5 puts the centre at 0.5 / 2 = 0.25, which leaves
  // the bottom face at y = 0.
  EXPECT_FLOAT_EQ(box->size.value().y, 0.5f);
  EXPECT_FLOAT_EQ(box->center.value().y, 0.25f);  // pivot at the bottom
  auto* body = cola->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  // A kind with a packaged model draws it alone, fitted to the goods' box over the pivot.
  const auto colaMeshes = cola->GetComponents<engine::MeshRenderer>();
  // The row asks for an accent too, yet one mesh is expected because the packaged model replaces
  // the built shapes.
  ASSERT_EQ(colaMeshes.size(), 1u);
  EXPECT_EQ(colaMeshes[0]->model, "models/Cola.glb");
  EXPECT_FLOAT_EQ(colaMeshes[0]->size.y, 0.5f);
  EXPECT_FLOAT_EQ(colaMeshes[0]->offset.y, 0.25f);
  EXPECT_EQ(templates[1]->GetComponent<engine::MeshRenderer>()->model, "models/ToyRabbit.glb");

  // Both catalogues list every row in order; the first row of a kind wins.
  ASSERT_EQ(asset.configs.size(), 3u);
  EXPECT_EQ(asset.GetGoodsConfig(GoodItemType::Cola)->prefab.get(), cola);
  EXPECT_EQ(asset.configs[0].icon, "goods/icons/Cola.png");
  ASSERT_TRUE(asset.configs[0].icon3d);
  EXPECT_EQ(asset.configs[0].icon3d->name(), "Cola_icon");
  // The factory answers to a kind's name as well as to its value, and both must lead to the same
  // templates as the asset.
  EXPECT_EQ(fac->GetGoodItemConfig("ToyRabbit").prefab.get(), templates[1]);
  EXPECT_EQ(fac->GetGoodItemConfig(GoodItemType::Cola).prefab.get(), cola);

  // A copy carries the values and stays out of the simulation until its collider is on.
  engine::SceneObject* copy = world.Instantiate(*cola);
  EXPECT_EQ(copy->GetComponent<GoodsItemController>()->Reward(), 6);
  EXPECT_FALSE(copy->GetComponent<engine::BoxCollider>()->enabled());
}

TEST(GoodsTemplates, TheShippedCatalogueBuildsEveryKindWithItsIconAndWithoutAMessage) {
  engine::World world;
  engine::LogCapture log;
  const auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
  // The catalogue is dereferenced below, so a failed load has to end the test here with its error.
  ASSERT_TRUE(load.ok()) << load.error;
  GoodsItemConfigAsset asset;
  auto* fac = world.CreateObject("GoodsFac")->AddComponent<GoodsFac>();
  BuildGoodsTemplates(world, *load.catalogue, asset, *fac);
  EXPECT_TRUE(log.Lines().empty());
  // No layer is passed this time, so the build falls back to the one named Goods; a negative
  // answer for the name counts as layer 0.
  EXPECT_EQ(asset.configs[0].prefab->layer(), std::max(0, engine::Layers::NameToLayer("Goods")));
  // Kinds are numbered from 0 without gaps, so the loop reaches each one by casting its index.
  // Looking rows up by kind keeps the check independent of their order in the catalogue.
  for (int k = 0; k < Velmora::common::kGoodItemKindCount; ++k) {
    const auto kind = static_cast<GoodItemType>(k);
    const auto* row = asset.GetGoodsConfig(kind);
    ASSERT_NE(row, nullptr) << ToString(kind);
    EXPECT_TRUE(row->prefab) << ToString(kind);
    EXPECT_EQ(row->icon, GoodsIconPath(kind));
    EXPECT_EQ(fac->GetGoodItemConfig(kind).name, ToString(kind));
  }
}

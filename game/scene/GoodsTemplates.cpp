#include "game/scene/GoodsTemplates.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/shopping/GoodsFac.h"
#include "game/shopping/GoodsItemConfigAsset.h"
#include "game/shopping/GoodsItemController.h"

using Velmora::Orvel::GoodsCatalogue;
using Velmora::Orvel::GoodsCatalogueRow;
using Velmora::Orvel::GoodsItemConfigAsset;
using Velmora::Orvel::GoodsLook;
using Velmora::Orvel::Scripts::GoodsFac;

namespace {

// A mesh's scale for an outer size: the capsule mesh is twice as tall as it is wide.
engine::Vec3 MeshScale(engine::MeshShape shape, const engine::Vec3& size) {
  if (shape == engine::MeshShape::Capsule) return {size.x, size.y * 0.5f, size.z};
  return size;
}

// The kind's model, fitted to the outer box; without its file, the body and the accent
// when there is one: a band across the top of boxes, cylinders and planes, a knob on top
// of round shapes. `size` is the outer size and the pivot sits at the bottom centre.
void AddLook(engine::SceneObject& object, const GoodsLook& look, const engine::Vec3& size, const std::string& model) {
  if (!model.empty()) {
    auto* mesh = object.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color::White());
    mesh->model = model;
    mesh->size = size;
    mesh->offset = {0, size.y * 0.5f, 0};
    return;
  }
  auto* body = object.AddComponent<engine::MeshRenderer>(look.shape, look.color);
  body->size = MeshScale(look.shape, size);
  body->offset = {0, size.y * 0.5f, 0};
  if (!look.accent) return;
  auto* accent = object.AddComponent<engine::MeshRenderer>(look.shape, *look.accent);
  const bool round = look.shape == engine::MeshShape::Sphere || look.shape == engine::MeshShape::Capsule;
  engine::Vec3 accentSize;
  if (round) {
    accentSize = size * 0.45f;
    accent->offset = {0, size.y * 0.85f, 0};
  } else {
    // Slightly wider and higher than the body, so that the band covers its top and
    // shows on every side instead of flickering against it.
    accentSize = {size.x * 1.04f, size.y * 0.27f, size.z * 1.04f};
    accent->offset = {0, size.y * 0.885f, 0};
  }
  accent->size = MeshScale(look.shape, accentSize);
}

constexpr float kGoodsFriction = 0.8f;

float MassFor(const engine::Vec3& size) {
  // Roughly a light carton: 0.2 for a can, a few units for furniture.
  return std::clamp(size.x * size.y * size.z * 1.5f, 0.2f, 5.0f);
}

engine::SceneObject* BuildGoods(engine::World& world, const GoodsCatalogueRow& row, int layer) {
  const std::string name = ToString(row.kind);
  engine::SceneObject* tmpl = world.CreateTemplate(name);
  tmpl->SetLayer(layer);
  auto* goods = tmpl->AddComponent<GoodsItemController>(row.kind, row.reward);
  goods->score = row.score;
  goods->H = row.H;
  goods->S = row.S;
  goods->flyTime = row.flyTime;
  goods->flyHeight = row.flyHeight;
  goods->attachDis = row.attachDis;
  goods->attachSpeed = row.attachSpeed;

  auto* collider = tmpl->AddComponent<engine::BoxCollider>();
  collider->size = row.look.size;
  collider->center = {0, row.look.size.y * 0.5f, 0};
  // Cartons grip each other: a pile on the truck's bed rides off with it.
  collider->friction = kGoodsFriction;
  collider->SetEnabled(false);

  auto* body = tmpl->AddComponent<engine::RigidBody>();
  body->isKinematic = true;
  body->mass = MassFor(row.look.size);

  AddLook(*tmpl, row.look, row.look.size, GoodsModelPath(row.kind));
  return tmpl;
}

engine::SceneObject* BuildIcon(engine::World& world, const GoodsCatalogueRow& row) {
  engine::SceneObject* icon = world.CreateTemplate(ToString(row.kind) + "_icon");
  const engine::Vec3& size = row.look.size;
  const float largest = std::max({size.x, size.y, size.z});
  const engine::Vec3 unit = size / largest;
  AddLook(*icon, row.look, unit, GoodsModelPath(row.kind));
  // Centred on the icon's origin rather than standing on it.
  for (auto* renderer : icon->GetComponents<engine::MeshRenderer>()) renderer->offset.y -= unit.y * 0.5f;
  return icon;
}

}  // namespace

std::string GoodsIconPath(Velmora::common::GoodItemType kind) { return "goods/icons/" + ToString(kind) + ".png"; }

std::string GoodsModelPath(Velmora::common::GoodItemType kind) {
  std::string path = "models/" + ToString(kind) + ".glb";
  return engine::Resources::Exists(path) ? path : std::string();
}

std::vector<engine::SceneObject*> BuildGoodsTemplates(engine::World& world, const GoodsCatalogue& catalogue,
                                                      GoodsItemConfigAsset& asset, GoodsFac& fac,
                                                      const GoodsTemplateOptions& options) {
  int layer = options.goodsLayer;
  if (layer < 0) layer = std::max(0, engine::Layers::NameToLayer("Goods"));
  std::vector<engine::SceneObject*> built;
  built.reserve(catalogue.rows.size());
  for (const GoodsCatalogueRow& row : catalogue.rows) {
    engine::SceneObject* goods = BuildGoods(world, row, layer);
    engine::SceneObject* icon3d = BuildIcon(world, row);
    std::string icon = GoodsIconPath(row.kind);
    if (!engine::Resources::Exists(icon)) icon.clear();

    asset.configs.push_back({icon, goods, row.kind, icon3d});
    asset.prefabs.emplace_back(goods);
    if (!icon.empty()) asset.icons.push_back(icon);
    fac.configs.push_back({ToString(row.kind), row.kind, icon3d, goods});
    fac.prefabs.emplace_back(goods);
    fac.icons.emplace_back(icon3d);
    built.push_back(goods);
  }
  return built;
}

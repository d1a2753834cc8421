/*
 * Reads the stack from the scene hierarchy on each call and caches nothing, so layers and goods
 * may come and go between calls. A level is a child index under the root, and a missing root
 * counts as zero layers, which leaves the loops here with nothing to visit.
 */
#include "game/shopping/CartStack.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/shopping/GoodsItemController.h"

std::size_t CartStack::layerCount() const {
  auto* r = root();
  return r ? r->childCount() : 0;
}

engine::SceneObject* CartStack::Layer(std::size_t level) const {
  auto* r = root();
  return r && level < r->childCount() ? r->child(level) : nullptr;
}

engine::SceneObject* CartStack::topLayer() const {
  const std::size_t n = layerCount();
  return n ? Layer(n - 1) : nullptr;
}

engine::SceneObject* CartStack::AddHingeLayer(const engine::SceneObject& layerTemplate) const {
  auto* r = root();
  if (!r) return nullptr;
  const std::size_t n = r->childCount();
  engine::SceneObject* below = n ? r->child(n - 1) : nullptr;
  // Made under the top layer so that "one unit up" is in that layer's frame, wherever the
  // tower leans; then moved to the root, keeping where it stands.
  auto* layer = r->world().Instantiate(layerTemplate, below ? below : r);
  if (!layer) return nullptr;
  layer->transform().SetLocalPosition({0, 1, 0});
  layer->SetParent(r, true);
  // Scale is relative to the parent, so it is set once the layer hangs under the root: each layer
  // is then half the root's size, not half of the one below.
  layer->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  if (auto* joint = layer->GetComponent<engine::HingeJoint>())
    joint->connectedBody = below ? below->GetComponent<engine::RigidBody>() : nullptr;
  // n was read before the copy was made, so it is the new layer's own index: a stack of two gets
  // "layer2".
  layer->SetName(fmt::format("layer{}", n));
  return layer;
}

namespace {
void AppendGoods(const engine::SceneObject& layer, std::vector<GoodsItemController*>& out) {
  for (std::size_t i = 0; i < layer.childCount(); ++i)
    if (auto* goods = layer.child(i)->GetComponent<GoodsItemController>()) out.push_back(goods);
}
}  // namespace

std::vector<GoodsItemController*> CartStack::GoodsTopLayerFirst() const {
  std::vector<GoodsItemController*> out;
  // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
  // empty stack skips the body.
  for (std::size_t i = layerCount(); i-- > 0;) AppendGoods(*Layer(i), out);
  return out;
}

std::vector<GoodsItemController*> CartStack::GoodsBottomLayerFirst() const {
  std::vector<GoodsItemController*> out;
  for (std::size_t i = 0; i < layerCount(); ++i) AppendGoods(*Layer(i), out);
  return out;
}

// Counts every child of a layer, while the two lists hold just those with a GoodsItemController.
std::size_t CartStack::goodsCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < layerCount(); ++i) n += Layer(i)->childCount();
  return n;
}

int CartStack::highestUsedLevel() const {
  for (std::size_t i = layerCount(); i-- > 0;)
    if (Layer(i)->childCount() > 0) return static_cast<int>(i);
  return -1;
}

// Reaches only the layers present at the call; one added afterwards needs another call.
void CartStack::LockLayers() const {
  for (std::size_t i = 0; i < layerCount(); ++i)
    if (auto* body = Layer(i)->GetComponent<engine::RigidBody>())
      body->constraints = engine::RigidBodyConstraints::FreezeAll;
}

#pragma once
// A view over a shopper's cart stack, the hierarchy that stores its goods:
//   root ("Player_<n>")  ->  layers (child i is level i, each a rigid body hinged to the
//   layer before it)  ->  goods items (in arrival order).
// The hierarchy stays the storage; the view only knows its layout, so that the shelves,
// the shopper, the scene and the flow controller do not each walk it by child index.
// It holds a handle: a view over a destroyed root is empty.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class GoodsItemController;

class CartStack {
 public:
  CartStack() = default;
  explicit CartStack(engine::SceneObject* root) : root_(root) {}

  engine::SceneObject* root() const { return root_.get(); }
  explicit operator bool() const { return root_.alive(); }

  std::size_t layerCount() const;
  // The layer at `level`, or nullptr past the top.
  engine::SceneObject* Layer(std::size_t level) const;
  engine::SceneObject* topLayer() const;

  // Appends a layer copied from `layerTemplate`, one unit above the top layer in its
  // frame, at half scale, hinged to the top layer, named "layer<index>". The first layer
  // of an empty stack is hinged to nothing. Returns the new layer (nullptr if the copy
  // destroyed itself).
  engine::SceneObject* AddHingeLayer(const engine::SceneObject& layerTemplate) const;

  // Goods in the order the flow controller hands them on: the top layer first, each
  // layer's goods in arrival order.
  std::vector<GoodsItemController*> GoodsTopLayerFirst() const;
  // Goods from the bottom layer up, each layer in arrival order.
  std::vector<GoodsItemController*> GoodsBottomLayerFirst() const;
  std::size_t goodsCount() const;
  // Locks every layer's rigid body in all axes (the tower stops swaying).
  void LockLayers() const;
  // The highest level holding goods, or -1 for an empty stack.
  int highestUsedLevel() const;

 private:
  engine::Handle<engine::SceneObject> root_;
};

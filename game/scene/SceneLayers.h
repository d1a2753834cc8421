#pragma once
// The named layers of our scenes. Define() names them before anything is built on them
// (goods templates read the goods layer when they are made).
namespace SceneLayers {

inline constexpr int kGoods = 8;     // goods items: pointer rays of the goods list pass through them
inline constexpr int kModelUi = 9;   // "3DUI": models drawn over the UI by their own camera
inline constexpr int kNoRaycast = 2;  // "Ignore Raycast": the truck's cargo volume
inline constexpr int kTruckWalls = 10;  // the bed's walls and tailgate: the goods list's ray passes them

void Define();

}  // namespace SceneLayers

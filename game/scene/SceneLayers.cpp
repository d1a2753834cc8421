/*
 * Gives names to three layer numbers; kNoRaycast is not named here.
 */
#include "game/scene/SceneLayers.h"

#include "engine/core/Layers.h"

void SceneLayers::Define() {
  engine::Layers::Define(kGoods, "Goods");
  engine::Layers::Define(kModelUi, "3DUI");
  engine::Layers::Define(kTruckWalls, "TruckWalls");
}

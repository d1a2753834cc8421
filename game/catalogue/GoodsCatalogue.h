#pragma once
// The goods catalogue as loaded from its data file: for each row, a kind, the values its
// goods template carries and the look of its simple model. Rows keep file order; a kind
// may be missing or repeated, and look-ups take the first row of a kind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"
#include "game/shopping/GoodItemType.h"

namespace Velmora::Orvel {

struct GoodsLook {
  engine::MeshShape shape = engine::MeshShape::Box;
  // Outer size of the goods in world units (a capsule's full height included).
  engine::Vec3 size{0.5f, 0.5f, 0.5f};
  engine::Color color = engine::Color::White();
  // A second colour, drawn as a band across the top of the model.
  std::optional<engine::Color> accent;
};

struct GoodsCatalogueRow {
  common::GoodItemType kind = common::GoodItemType::Cube;
  std::int32_t score = 0;
  std::int32_t reward = 0;
  std::int32_t H = 1;
  std::int32_t S = 1;
  float flyTime = 0.5f;
  float flyHeight = 2.0f;
  float attachDis = 0.3f;
  float attachSpeed = 8.0f;
  GoodsLook look;
  int line = 0;  // where the row starts in its file
};

struct GoodsCatalogue {
  std::string source;  // the file it came from
  std::vector<GoodsCatalogueRow> rows;

  // The first row of that kind, or nullptr.
  const GoodsCatalogueRow* Find(common::GoodItemType kind) const {
    for (const auto& row : rows)
      if (row.kind == kind) return &row;
    return nullptr;
  }
};

}  // namespace Velmora::Orvel

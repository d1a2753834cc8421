/*
 * Turns a fixed list of spots into shelves filled with copies of the goods templates. One
 * ShelfBuilder takes the spots in order, carrying its template lookup and a rotation counter from
 * shelf to shelf. Build makes the furniture, whose boards are filled by Row, then adds the sign,
 * colliders and controller. A shelf is laid out in local space with its front at +z, and its yaw
 * turns it to the aisle. Reordering the spots changes the shelf numbers and can change which goods
 * start a row.
 */
#include "game/scene/StoreShelves.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/scene/ShelfSign.h"
#include "game/scene/SceneShapes.h"
#include "game/scene/StoreDepartments.h"
#include "game/scene/StoreLayout.h"
#include "game/shopping/GoodsController.h"

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;
using engine::World;
using Velmora::common::GoodItemType;

namespace store {
namespace {

// Holds however wide the board is, so a row of narrow goods leaves both ends of it empty.
constexpr int kMaxPerRow = 6;
constexpr float kGap = 0.15f;
constexpr float kBoardThickness = 0.05f;
// Heights of the top faces, where the goods stand; each board's thickness lies below.
constexpr float kBoardHeights[3] = {0.12f, 0.82f, 1.52f};
const Color kFrame = Color::FromBytes(214, 218, 224);
const Color kBoard = Color::FromBytes(240, 240, 242);

struct Spot {
  Vec3 position;
  float yaw;  // the shelf's front (+z) turned to face its aisle
  // Has to match a department's sign, as Build takes the colour, goods and display from that
  // department.
  const char* sign;
  float length = kShelfRunLength;
};

// Mixes towards white: a channel of 0.2 with amount 0.65 becomes 0.72. The result is opaque
// whatever the alpha of `c`.
Color Pale(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, 1};
}

// Faces: -90 looks along -x, 90 along +x, 180 along -z.
std::vector<Spot> Spots() {
  // Half a depth sets each back against the wall or the gondola's middle: the west shelves stand
  // at x = -21.45, the first gondola's pair at -15.05 and -13.95.
  const float d = kShelfDepth / 2;
  const float west = -kHalfWidth + d, east = kHalfWidth - d;
  const float g[4] = {kGondolaX[0], kGondolaX[1], kGondolaX[2], kGondolaX[3]};
  const float r0 = kRunCentres[0], r1 = kRunCentres[1];
  return {
      {{west, 0, r0}, 90, "果蔬"},          {{west, 0, r1}, 90, "果蔬"},
      {{g[0] - d, 0, r0}, -90, "果蔬"},     {{g[0] - d, 0, r1}, -90, "生鲜"},
      {{g[0] + d, 0, r0}, 90, "饮料"},      {{g[0] + d, 0, r1}, 90, "饮料"},
      {{g[1] - d, 0, r0}, -90, "零食"},     {{g[1] - d, 0, r1}, -90, "零食"},
      {{g[1] + d, 0, r0}, 90, "糖果"},      {{g[1] + d, 0, r1}, 90, "糖果"},
      {{g[2] - d, 0, r0}, -90, "玩具"},     {{g[2] - d, 0, r1}, -90, "玩具"},
      {{g[2] + d, 0, r0}, 90, "厨具"},      {{g[2] + d, 0, r1}, 90, "厨具"},
      {{g[3] - d, 0, r0}, -90, "电器"},     {{g[3] - d, 0, r1}, -90, "电器"},
      {{g[3] + d, 0, r0}, 90, "厨具"},      {{g[3] + d, 0, r1}, 90, "电器"},
      {{east, 0, r0}, -90, "饮料"},         {{east, 0, r1}, -90, "零食"},
      {{-12, 0, kBackZ - d}, 180, "生鲜"},  {{0, 0, kBackZ - d}, 180, "糖果"},
      {{12, 0, kBackZ - d}, 180, "玩具"},
      {{0, 0, r0 + 1.0f}, 180, "家具", 7.0f}, {{0, 0, r1 + 1.0f}, 180, "乐器", 7.0f},
  };
}

class ShelfBuilder {
 public:
  ShelfBuilder(World& w, const Velmora::Orvel::GoodsCatalogue& catalogue, const std::vector<SceneObject*>& templates)
      : w_(w) {
    // Row i of the catalogue goes with template i, up to the end of the shorter list. If several
    // rows share a kind, the first supplies its template.
    for (std::size_t i = 0; i < catalogue.rows.size() && i < templates.size(); ++i)
      if (!templates_.count(catalogue.rows[i].kind))
        templates_[catalogue.rows[i].kind] = {templates[i], catalogue.rows[i].look.size};
  }

  GoodsController* Build(const Spot& spot, int number) {
    const Department* dept = FindDepartment(spot.sign);
    auto* shelf = w_.CreateObject(fmt::format("Shelf_{:02}_{}", number, spot.sign));
    shelf->transform().SetPosition(spot.position);
    shelf->transform().SetEulerAngles({0, spot.yaw, 0});
    const bool platform = dept->display == Display::Platform;
    const float depth = platform ? 3.0f : kShelfDepth;
    const float height = platform ? 0.3f : kShelfHeight;
    if (platform)
      BuildPlatform(*shelf, *dept, spot.length, depth);
    else
      BuildUnit(*shelf, *dept, spot.length);
    Sign(*shelf, *dept, platform ? 1.9f : kShelfHeight + 0.55f);

    auto* body = shelf->AddComponent<engine::BoxCollider>();
    body->size = {spot.length, height, depth};
    body->center = {0, height / 2, 0};
    // Starts at the front face, where the solid box ends: its centre is at z = 0.55 + 1 = 1.55 for
    // a unit and 1.5 + 1 = 2.5 for a platform.
    auto* volume = shelf->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {spot.length - 0.5f, 2.0f, kVolumeDepth};
    volume->center = {0, 1.0f, depth / 2 + kVolumeDepth / 2};
    return shelf->AddComponent<GoodsController>();
  }

  int goodsPlaced() const { return placed_; }

 private:
  struct Template {
    SceneObject* object;
    Vec3 size;
  };

  void BuildUnit(SceneObject& shelf, const Department& dept, float length) {
    const float d = kShelfDepth;
    AddMesh(shelf, MeshShape::Box, Pale(dept.color, 0.65f), {0, kShelfHeight / 2, -d / 2 + 0.04f},
            {length, kShelfHeight, 0.08f});
    for (const float side : {-1.0f, 1.0f})
      UseModel(AddMesh(shelf, MeshShape::Box, kFrame, {side * (length / 2 - 0.04f), kShelfHeight / 2, 0},
                       {0.08f, kShelfHeight, d}),
               "ShelfUpright");
    for (int b = 0; b < 3; ++b) {
      const float y = kBoardHeights[b];
      UseModel(AddMesh(shelf, MeshShape::Box, kBoard, {0, y - kBoardThickness / 2, 0}, {length - 0.08f, kBoardThickness, d}),
               "ShelfBoard");
      UseModel(AddMesh(shelf, MeshShape::Box, dept.color, {0, y - 0.05f, d / 2 + 0.01f}, {length - 0.1f, 0.08f, 0.02f}),
               "ShelfPriceStrip");
      // Free height up to the underside of the next board: 0.82 - 0.12 - 0.05 = 0.65. The top
      // board has none above it and gets a fixed limit.
      const float clearance = b < 2 ? kBoardHeights[b + 1] - y - kBoardThickness : 0.95f;
      Row(shelf, dept, b, y, 0, length - 0.3f, clearance);
    }
    AddMesh(shelf, MeshShape::Box, dept.color, {0, kShelfHeight + 0.15f, d / 2 - 0.05f}, {length, 0.3f, 0.06f});
  }

  void BuildPlatform(SceneObject& shelf, const Department& dept, float length, float depth) {
    AddMesh(shelf, MeshShape::Box, Pale(dept.color, 0.5f), {0, 0.15f, 0}, {length, 0.3f, depth});
    AddMesh(shelf, MeshShape::Box, dept.color, {0, 0.29f, depth / 2 - 0.05f}, {length, 0.04f, 0.1f});
    // Two rows, 0.75 either side of the middle. No board is above them, so the clearance is just a
    // generous number.
    Row(shelf, dept, 0, 0.3f, -depth / 4, length - 0.4f, 5);
    Row(shelf, dept, 1, 0.3f, depth / 4, length - 0.4f, 5);
  }

  // A row of goods standing on a board at height y, across `width`, centred at z.
  void Row(SceneObject& shelf, const Department& dept, int salt, float y, float z, float width, float clearance) {
    // Goods too tall for the board are passed over while another kind fits; if none does, height
    // is ignored rather than leaving the board bare. The pointers stay valid because templates_ is
    // filled only in the constructor.
    std::vector<const Template*> kinds;
    for (auto kind : dept.kinds)
      if (auto it = templates_.find(kind); it != templates_.end() && it->second.size.y <= clearance)
        kinds.push_back(&it->second);
    if (kinds.empty())
      for (auto kind : dept.kinds)
        if (auto it = templates_.find(kind); it != templates_.end()) kinds.push_back(&it->second);
    if (kinds.empty()) {
      engine::Log::Warning(fmt::format("货架 {} 没有可摆放的商品", shelf.name()));
      return;
    }
    // Each row shows one or two kinds, in runs, as a shop lays them out.
    std::size_t next = static_cast<std::size_t>(salt + rotation_++) % kinds.size();
    std::vector<const Template*> row;
    float used = 0;
    while (static_cast<int>(row.size()) < kMaxPerRow) {
      const Template* t = kinds[next];
      // `used` already includes a gap after each item. With goods 1.5 wide on a 9.2 row, five
      // bring it to 8.25 and a sixth would reach 9.75, so the row ends at five.
      if (used + t->size.x > width) break;
      row.push_back(t);
      used += t->size.x + kGap;
      // The kind changes after four items, so a full row of six is four of one and two of the
      // next.
      if (row.size() % 4 == 0) next = (next + 1) % kinds.size();
    }
    // Goods wider than the whole row still get one item.
    if (row.empty()) row.push_back(kinds[next]);
    // Half a gap is added back because `used` ends with a gap: the five above run from -4.05 to
    // 4.05.
    float x = -used / 2 + kGap / 2;
    for (const Template* t : row) {
      auto* item = w_.Instantiate(*t->object, &shelf);
      // x does not advance for a failed copy, so the next item takes its place.
      if (!item) continue;
      item->transform().SetLocalPosition({x + t->size.x / 2, y, z});
      x += t->size.x + kGap;
      ++placed_;
    }
  }

  // In front of the shelf's face, so that the signs of two shelves back to back stand apart.
  void Sign(SceneObject& shelf, const Department& dept, float y) {
    ShelfSign(w_, shelf, dept.sign, dept.color, {0, y, kShelfDepth / 2 + 0.3f});
  }

  World& w_;
  std::map<GoodItemType, Template> templates_;
  // Goes up with each row that has goods and, added to the row's salt, picks its first kind. With
  // three kinds that fit, the first shelf's boards start at 0, 2 and 4 % 3 = 1.
  int rotation_ = 0;
  int placed_ = 0;
};

}  // namespace

std::vector<GoodsController*> BuildStoreShelves(World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
                                                const std::vector<SceneObject*>& goodsTemplates) {
  ShelfBuilder builder(world, catalogue, goodsTemplates);
  std::vector<GoodsController*> shelves;
  int number = 0;
  // Numbers start at 1, so element i of the result is the shelf numbered i + 1.
  for (const Spot& spot : Spots()) shelves.push_back(builder.Build(spot, ++number));
  return shelves;
}

}  // namespace store

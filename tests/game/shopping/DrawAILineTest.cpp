#include "game/shopping/DrawAILine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

namespace {

using engine::Vec3;

// The chain runs through the children in order, and only while the routes are shown.
TEST(DrawAILine, DrawsTheChildrenInOrderOnlyWhenShownAndWithAtLeastTwo) {
  struct Case {
    int children;
    bool shown;
    std::size_t points;
  } cases[] = {{0, true, 0}, {1, true, 0}, {3, true, 3}, {3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.children) + (c.shown ? " shown" : " hidden"));
    engine::World world;
    DrawAILine::shown.In(world) = c.shown;
    auto* group = world.CreateObject("Aisle");
    for (int i = 0; i < c.children; ++i)
      world.CreateObject("p" + std::to_string(i), group)->transform().SetPosition({float(i), 0.5f, float(i * i)});
    group->AddComponent<DrawAILine>();
    world.Step(1.0 / 60);
    auto* line = group->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, engine::Color::Red());
    ASSERT_EQ(line->positions.size(), c.points);
    for (std::size_t i = 0; i < c.points; ++i) EXPECT_EQ(line->positions[i], group->child(i)->transform().position());
    // It follows the points as they move, and drops the chain when the routes are hidden.
    if (c.points > 0) {
      group->child(1)->transform().SetPosition({7, 0.5f, 7});
      world.Step(1.0 / 60);
      EXPECT_EQ(line->positions[1], Vec3(7, 0.5f, 7));
      DrawAILine::shown.In(world) = false;
      world.Step(1.0 / 60);
      EXPECT_TRUE(line->positions.empty());
    }
  }
}

}  // namespace

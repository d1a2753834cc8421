#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

using engine::World;

TEST(World, CurrentIsTheNewestLiveWorldWhateverOrderWorldsEndIn) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  EXPECT_EQ(&World::Current(), second.get());
  first.reset();  // the older one ends first, as when a world is replaced
  EXPECT_EQ(&World::Current(), second.get());
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  EXPECT_THROW(World::Current(), std::logic_error);
}

/*
 * Checks which live world counts as current as worlds come and go, and what happens when a hook
 * changes the hooks of the stage it runs in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

TEST(World, HooksMayRemoveAndAddHooksWhileTheirStageRuns) {
  World world;
  std::vector<std::string> log;
  // The first hook captures these by reference and reads them only when the stage runs, by which
  // time both ids are set.
  engine::HookId self = 0, later = 0;
  self = world.AddHook(engine::FramePhase::Draw, [&] {
    log.push_back("self");
    world.RemoveHook(self);
    world.RemoveHook(later);
    world.AddHook(engine::FramePhase::Draw, [&] { log.push_back("added"); });
  });
  later = world.AddHook(engine::FramePhase::Draw, [&] { log.push_back("later"); });
  world.AddHook(engine::FramePhase::Draw, [&] { log.push_back("last"); });
  world.Step(1.0 / 60);
  // later was removed before its turn and is skipped, while added came in during the stage and has
  // to wait for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "last"}));
  log.clear();
  world.Step(1.0 / 60);
  // self ran only once, so added is there only once.
  EXPECT_EQ(log, (std::vector<std::string>{"last", "added"}));
}

/*
 * Checks values that are declared as statics but kept separately for each world, and the rule for
 * which world is current. Plain access reaches the current world's value, while In names the
 * world. Outside any frame the newest world is current; inside a frame or callback it is the world
 * that runs it, which components show by writing or recording from their own callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldStatic.h"

using engine::World;
using engine::WorldStatic;

namespace {

// Counts the values that are still alive.
struct Counted {
  Counted() { ++alive; }
  Counted(const Counted& o) : score(o.score) { ++alive; }
  ~Counted() { --alive; }
  int score = 0;
  static inline int alive = 0;
};

struct Kept {
  static inline WorldStatic<std::string> name{"first"};
  static inline WorldStatic<Counted> counted;
};

// Writes the static from inside its world's frame.
struct Writer : engine::Component {
  ENGINE_COMPONENT(Writer)
 public:
  std::string value;
  void OnUpdate() override { Kept::name = value; }
};

}  // namespace

TEST(WorldStore, EachWorldHasItsOwnValueThatSurvivesSceneLoadsAndEndsWithIt) {
  const int statics = Counted::alive;  // the initial value itself
  {
    World world;
    world.RegisterScene("s", [](World& w) { w.CreateObject("writer")->AddComponent<Writer>()->value = "mine"; });
    world.LoadScene("s");
    EXPECT_EQ(Kept::name, "first");  // made from the initial value
    Kept::counted->score = 7;
    EXPECT_EQ(Counted::alive, statics + 1);
    world.Step(1.0 / 60);
    EXPECT_EQ(Kept::name, "mine");
    world.ReloadScene();
    EXPECT_EQ(Kept::name.In(world), "mine");
    EXPECT_EQ(Kept::counted.In(world).score, 7);

    World other;
    EXPECT_EQ(Kept::name, "first") << "a new world starts from the initial value";
    EXPECT_EQ(Kept::counted->score, 0);
    // Each of the two worlds holds one value on top of the initial one.
    EXPECT_EQ(Counted::alive, statics + 2);
    // other is the newer world, so this plain assignment outside a frame lands there and leaves
    // world's value alone.
    Kept::name = "other";
    world.Step(1.0 / 60);  // its writer writes its own world's value
    EXPECT_EQ(Kept::name.In(world), "mine");
    EXPECT_EQ(Kept::name.In(other), "other");
  }
  // Both worlds have ended and taken their values with them.
  EXPECT_EQ(Counted::alive, statics);
}

namespace {
struct WhereAmI : engine::Component {
  ENGINE_COMPONENT(WhereAmI)
 public:
  std::vector<World*> seen;
  void OnCreate() override { seen.push_back(&World::Current()); }
  void OnUpdate() override { seen.push_back(&World::Current()); }
  // Unlike Current, this gives null instead of throwing when there is no live world.
  void OnDestroy() override { seen.push_back(World::CurrentOrNull()); }
};
}  // namespace

TEST(WorldStore, CurrentIsTheWorldWhoseFrameOrCallbackRunsEvenWhenANewerOneExists) {
  std::vector<World*> seen;
  auto older = std::make_unique<World>();
  World newer;
  auto* probe = older->CreateObject("probe")->AddComponent<WhereAmI>();
  older->Step(1.0 / 60);
  EXPECT_EQ(&World::Current(), &newer) << "outside any frame the newest world is current";
  // Copied before older ends, as probe goes with it. The two entries come from OnCreate and
  // OnUpdate.
  seen = probe->seen;
  older.reset();
  ASSERT_EQ(seen.size(), 2u);
  // older is null by now, so the entries are checked for being equal and for not being the newer
  // world.
  EXPECT_NE(seen[0], &newer);
  EXPECT_EQ(seen[0], seen[1]);
}

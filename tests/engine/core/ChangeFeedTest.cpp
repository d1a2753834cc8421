/*
 * Exercises the feed through which a world reports changed transforms to independent readers. The
 * tests add a watch and a reader before making changes, since without a reader nothing is listed;
 * Take then collects what is pending for one reader and moves that reader forward. Until an entry
 * has been read, further changes to the same transform are merged into it by combining their kinds
 * and writers. Entries leave the feed once both readers have passed them, and tests remove their
 * readers when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SettingField.h"
#include "engine/core/World.h"

namespace {

using engine::ChangeFeed;
using engine::World;
namespace change = engine::change;

// Kinds and writers are bit sets, so one entry may carry several of both; the defaulted comparison
// lets tests compare whole lists, order included.
struct Seen {
  std::string name;
  int kinds;
  int writers;
  bool operator==(const Seen&) const = default;
};
using SeenList = std::vector<Seen>;

// Reading consumes: a second Take with the same reader returns an empty list unless something
// changed in between.
SeenList Take(World& world, ChangeFeed::Reader reader) {
  SeenList out;
  world.changes().Read(reader, [&](const ChangeFeed::Entry& e) {
    out.push_back({e.transform->sceneObject().name(), e.kinds, e.writers});
  });
  return out;
}

struct Lamp : engine::Component {
  ENGINE_COMPONENT(Lamp)
 public:
  // Takes its owner so that an assignment can be reported as a kSettings change of the lamp's
  // object.
  engine::SettingField<float, Lamp> brightness{this, 1.0f};
};

TEST(ChangeFeed, EachReaderSeesEveryChangeSinceItsOwnLastRead) {
  World world;
  auto* cart = world.CreateObject("cart");
  auto* crate = world.CreateObject("crate", cart);
  // The watch is on the child, yet the parent's move is listed, under the cart's name; the crate
  // gets no kMoved of its own for it.
  crate->transform().AddWatch();
  const ChangeFeed::Reader physics = world.changes().AddReader();
  const ChangeFeed::Reader navigation = world.changes().AddReader();

  cart->transform().Translate({1, 0, 0});
  crate->SetLayer(4);
  EXPECT_EQ(Take(world, physics), (SeenList{{"cart", change::kMoved, change::kByGame},
                                            {"crate", change::kLayer, change::kByGame}}));
  // After one reader has read it, a change lists the transform again: the other reader
  // meets it twice, the first once.
  cart->transform().Translate({1, 0, 0});
  EXPECT_EQ(Take(world, physics), (SeenList{{"cart", change::kMoved, change::kByGame}}));
  EXPECT_EQ(Take(world, navigation), (SeenList{{"cart", change::kMoved, change::kByGame},
                                               {"crate", change::kLayer, change::kByGame},
                                               {"cart", change::kMoved, change::kByGame}}));
  EXPECT_EQ(Take(world, physics), SeenList{});
  EXPECT_EQ(Take(world, navigation), SeenList{});
  EXPECT_EQ(world.changes().size(), 0u);  // read by both: dropped
  world.changes().RemoveReader(physics);
  world.changes().RemoveReader(navigation);
}

TEST(ChangeFeed, AnEntrySaysWhatChangedAndWhoWroteIt) {
  World world;
  auto* truck = world.CreateObject("truck");
  auto* yard = world.CreateObject("yard");
  auto* lamp = truck->AddComponent<Lamp>();
  truck->transform().AddWatch();
  const ChangeFeed::Reader reader = world.changes().AddReader();
  {
    // Changes inside the scope carry kByPhysics; after it ends they count as the game's again.
    const ChangeFeed::WriterScope writer(world.changes(), change::kByPhysics);
    truck->transform().SetPosition({0, 1, 0});
  }
  EXPECT_EQ(Take(world, reader), (SeenList{{"truck", change::kMoved, change::kByPhysics}}));

  {
    const ChangeFeed::WriterScope writer(world.changes(), change::kByPhysics);
    truck->transform().SetPosition({0, 2, 0});
  }
  truck->transform().SetPosition({0, 3, 0});  // and the game, before anyone read it
  lamp->brightness = 0.5f;
  // Switching a component off sets kActivation, the same bit as SetActive on the object below.
  lamp->SetEnabled(false);
  EXPECT_EQ(Take(world, reader), (SeenList{{"truck", change::kMoved | change::kSettings | change::kActivation,
                                            change::kByPhysics | change::kByGame}}));

  // Reparenting also reports kMoved, though no position is set here.
  truck->SetParent(yard);
  truck->SetActive(false);
  EXPECT_EQ(Take(world, reader),
            (SeenList{{"truck", change::kMoved | change::kReparented | change::kActivation, change::kByGame}}));
  world.changes().RemoveReader(reader);
}

TEST(ChangeFeed, DestroyedTransformsAreSkippedWhereverTheyWereListed) {
  World world;
  auto* shelf = world.CreateObject("shelf");
  auto* tin = world.CreateObject("tin");
  shelf->transform().AddWatch();
  tin->transform().AddWatch();
  const ChangeFeed::Reader early = world.changes().AddReader();
  const ChangeFeed::Reader late = world.changes().AddReader();
  tin->transform().Translate({1, 0, 0});
  EXPECT_EQ(Take(world, early).size(), 1u);
  tin->transform().Translate({1, 0, 0});  // listed twice for `late`
  shelf->transform().Translate({1, 0, 0});
  tin->transform().RemoveWatch();
  world.DestroyImmediate(tin);
  // The late reader has two entries for the tin and one for the shelf pending, and meets just the
  // shelf's.
  EXPECT_EQ(Take(world, late), (SeenList{{"shelf", change::kMoved, change::kByGame}}));
  EXPECT_EQ(Take(world, early), (SeenList{{"shelf", change::kMoved, change::kByGame}}));
  world.changes().RemoveReader(early);
  world.changes().RemoveReader(late);
}

TEST(ChangeFeed, NothingIsListedWithoutReaders) {
  World world;
  auto* shelf = world.CreateObject("shelf");
  shelf->transform().AddWatch();
  shelf->transform().Translate({1, 0, 0});
  EXPECT_EQ(world.changes().size(), 0u);
  const ChangeFeed::Reader reader = world.changes().AddReader();
  EXPECT_EQ(Take(world, reader), SeenList{});  // a new reader starts from now
  world.changes().RemoveReader(reader);
}

}  // namespace

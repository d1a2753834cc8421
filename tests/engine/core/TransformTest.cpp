/*
 * Builds small object hierarchies in a fresh World and checks how placement, activity and change
 * reporting travel between parents and children. The early tests set local or world values on one
 * object and read the result on another, so they cover the conversion through the parent chain as
 * well as the setters. The later ones cover two ways of noticing a change: a stamp that a caller
 * compares with an earlier one, and a feed that lists changed transforms for a registered reader.
 * Steps inside a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using engine::Vec3;
using engine::World;

namespace {
// Compares by component with a tolerance of 1e-4, because rotations go through float sines and
// cosines and rarely land on whole numbers. Tests that need bitwise equality use EXPECT_EQ
// instead.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPlacementComposesThroughParents) {
  World world;
  auto* parent = world.CreateObject("p");
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  auto* child = world.CreateObject("c", parent);
  // The parent's turn is applied before its position: (0,0,1) becomes (1,0,0), and adding the
  // parent's (1,0,0) gives (2,0,0).
  child->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform().position(), {2, 0, 0});  // +z turned 90 degrees about y is +x
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsWorldPlacement) {
  World world;
  auto* a = world.CreateObject("a");
  a->transform().SetPosition({5, 0, 0});
  auto* b = world.CreateObject("b");
  b->transform().SetPosition({1, 1, 1});
  // With true the world position survives, so the local one has to become (1,1,1) - (5,0,0) =
  // (-4,1,1).
  b->SetParent(a, true);
  ExpectNear(b->transform().position(), {1, 1, 1});
  auto* c = world.CreateObject("c");
  c->transform().SetPosition({1, 1, 1});
  // With false the old local values are kept and read under the new parent. As a root, c had local
  // (1,1,1), which now means 5 + 1 = 6 along x.
  c->SetParent(a, false);
  ExpectNear(c->transform().position(), {6, 1, 1});
  // c is already a child of a, so this would close a loop in the hierarchy and has to be refused.
  EXPECT_THROW(a->SetParent(c), std::invalid_argument);
}

TEST(Transform, EulerAnglesRoundTripInTheDocumentedOrder) {
  // The same numbers must come back, not merely the same rotation: a yaw of 270 may not return as
  // -90. Pitch stays below 90 here, since at 90 yaw and roll turn about the same axis and cannot
  // be told apart.
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 270, 5}};
  for (const Vec3& e : cases) {
    ExpectNear(engine::QuatToEuler(engine::EulerToQuat(e)), e);
  }
  // Yaw is applied last: pitch down 90 then yaw 90 looks along -y.
  ExpectNear(engine::EulerToQuat({90, 90, 0}) * engine::kForward, {0, -1, 0});
}

TEST(Transform, RotateTowardsAndMoveTowardsStopAtTheTarget) {
  const auto from = engine::QuatIdentity();
  const auto to = engine::EulerToQuat({0, 90, 0});
  // The two rotations are 90 degrees apart. A step of 30 ends 30 from the start, while a step of
  // 120 would overshoot and must land on the target.
  EXPECT_NEAR(engine::AngleBetween(engine::RotateTowards(from, to, 30), from), 30, 1e-3);
  EXPECT_NEAR(engine::AngleBetween(engine::RotateTowards(from, to, 120), to), 0, 1e-3);
  ExpectNear(engine::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
  ExpectNear(engine::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), {1, 0, 0});
  ExpectNear(engine::LookRotation({1, 0, 0}) * engine::kForward, {1, 0, 0});
}

TEST(Hierarchy, FindByNamePathAndTagSeesOnlyActiveObjects) {
  World world;
  auto* root = world.CreateObject("Root");
  auto* child = world.CreateObject("Child", root);
  child->SetTag("Cart");
  EXPECT_EQ(world.Find("Child"), child);
  EXPECT_EQ(world.Find("Root/Child"), child);
  EXPECT_EQ(world.FindWithTag("Cart"), child);
  EXPECT_EQ(root->FindChild("Child"), child);
  child->SetActive(false);
  EXPECT_EQ(world.Find("Child"), nullptr);
  EXPECT_EQ(root->FindChild("Child"), child);  // a direct look-up sees inactive children
  auto* second = world.CreateObject("Second", root);
  // Second was added after Child; moving it to index 0 pushes Child from 0 to 1.
  second->SetSiblingIndex(0);
  EXPECT_EQ(root->child(0), second);
  EXPECT_EQ(child->siblingIndex(), 1);
}

namespace {
// Carries no data, so the searches below can match it by type alone.
struct Marker : engine::Component {
  ENGINE_COMPONENT(Marker)
};
}  // namespace

TEST(Hierarchy, ComponentSearchesInChildrenAgreeAboutInactiveObjects) {
  World world;
  auto* root = world.CreateObject("Root");
  auto* mid = world.CreateObject("Mid", root);
  auto* leaf = world.CreateObject("Leaf", mid);
  auto* marker = leaf->AddComponent<Marker>();
  // Searches starting at mid or leaf must also come back empty, so an inactive ancestor above the
  // starting point counts, not just the flags from there down. Passing true lifts that filter.
  root->SetActive(false);  // mid and leaf stay active themselves
  for (auto* from : {root, mid, leaf}) {
    SCOPED_TRACE(from->name());
    EXPECT_EQ(from->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_TRUE(from->GetComponentsInChildren<Marker>().empty());
    EXPECT_EQ(from->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(from->GetComponentsInChildren<Marker>(true).size(), 1u);
  }
  root->SetActive(true);
  EXPECT_EQ(mid->GetComponentsInChildren<Marker>().size(), 1u);
  auto* tmpl = world.CreateTemplate("T");
  tmpl->AddComponent<Marker>();
  EXPECT_NE(tmpl->GetComponentInChildren<Marker>(), nullptr);  // templates are searched as they stand
  EXPECT_EQ(tmpl->GetComponentsInChildren<Marker>().size(), 1u);
}

TEST(Transform, PlacementStampChangesWithEveryChangeAlongTheChainAndOnlyThen) {
  World world;
  auto* root = world.CreateObject("root");
  auto* parent = world.CreateObject("parent", root);
  auto* child = world.CreateObject("child", parent);
  auto* sibling = world.CreateObject("sibling", root);
  auto* elsewhere = world.CreateObject("elsewhere");
  auto* untouched = world.CreateObject("untouched");
  // The cases run in order on one hierarchy, and later ones rely on earlier ones: the last expects
  // no change because child has by then left parent. Writing a value equal to the present one
  // still counts as a change.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  } cases[] = {
      {"reading world values", [&] { (void)child->transform().position(), (void)child->transform().localToWorld(); }, false},
      {"a sibling of the parent moved", [&] { sibling->transform().SetPosition({1, 2, 3}); }, false},
      {"another root turned", [&] { elsewhere->transform().Rotate({0, 10, 0}); }, false},
      {"own local position", [&] { child->transform().SetLocalPosition({0, 1, 0}); }, true},
      {"own world rotation", [&] { child->transform().SetRotation(engine::EulerToQuat({0, 30, 0})); }, true},
      {"own local rotation by Rotate", [&] { child->transform().Rotate({5, 0, 0}); }, true},
      {"own scale", [&] { child->transform().SetLocalScale({2, 2, 2}); }, true},
      {"parent moved", [&] { parent->transform().Translate({1, 0, 0}); }, true},
      {"root scaled", [&] { root->transform().SetLocalScale({3, 3, 3}); }, true},
      {"root set to where it is", [&] { root->transform().SetPosition(root->transform().position()); }, true},
      {"parent reparented, placement kept", [&] { parent->SetParent(elsewhere, true); }, true},
      {"own position once more", [&] { child->transform().SetLocalPosition({0, 2, 0}); }, true},
      {"reparented, placement reset, under an object untouched since it was made",
       [&] { child->SetParent(untouched, false); },
       true},
      {"the old parent moved", [&] { parent->transform().Translate({1, 0, 0}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so one case's change cannot hide in the next. The stamps are
    // compared for inequality alone; nothing here relies on their growing.
    const std::uint64_t before = child->transform().placementStamp();
    c.change();
    EXPECT_EQ(child->transform().placementStamp() != before, c.moves);
  }
}

TEST(Transform, PlacingInTheWorldReportsExactlyWhatTheTransformThenReads) {
  World world;
  auto* parent = world.CreateObject("parent");
  parent->transform().SetPosition({1.3f, -2, 0.7f});
  parent->transform().SetEulerAngles({10, 73, -20});
  parent->transform().SetLocalScale({1.5f, 0.5f, 2});
  auto* child = world.CreateObject("child", parent);
  // The parent goes first, so the child is then placed under a parent that is already turned and
  // unevenly scaled. Converting world to local and back can lose bits there, so the reported
  // values must equal what is read back, not what was asked for.
  for (engine::SceneObject* o : {parent, child}) {
    SCOPED_TRACE(o->name());
    Vec3 placedPosition;
    engine::Quat placedRotation;
    const engine::Quat asked = engine::EulerToQuat({33, -41, 12});
    o->transform().SetPositionAndRotation({4.1f, 0.3f, -7.7f}, asked, placedPosition, placedRotation);
    EXPECT_EQ(placedPosition, o->transform().position());
    EXPECT_EQ(placedRotation, o->transform().rotation());
    // Bit for bit what the two-argument form leaves behind.
    const Vec3 local = o->transform().localPosition();
    o->transform().SetPositionAndRotation({4.1f, 0.3f, -7.7f}, asked);
    EXPECT_EQ(o->transform().localPosition(), local);
  }
}

TEST(Transform, AChangeIsListedOnceWhereAWatchIsOnOrBelowTheChangedTransform) {
  World world;
  auto* store = world.CreateObject("store");
  auto* aisle = world.CreateObject("aisle", store);
  auto* shelf = world.CreateObject("shelf", aisle);
  auto* lamp = world.CreateObject("lamp", store);  // nothing watches it
  auto* yard = world.CreateObject("yard");
  // A watch is counted on the watched transform and on its ancestors, so store shows 1 while lamp,
  // a branch beside it, shows 0.
  shelf->transform().AddWatch();
  const engine::ChangeFeed::Reader reader = world.changes().AddReader();
  // Reading empties the list for this reader, so a second take with no change between gives
  // nothing. Names are copied out during the read, while the entry's transform is at hand.
  auto take = [&] {
    std::vector<std::string> names;
    world.changes().Read(reader, [&](const engine::ChangeFeed::Entry& e) {
      names.push_back(e.transform->sceneObject().name());
    });
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(store->transform().watchedBelow(), 1u);
  EXPECT_EQ(lamp->transform().watchedBelow(), 0u);

  store->transform().Translate({1, 0, 0});
  store->transform().Translate({1, 0, 0});
  lamp->transform().Translate({1, 0, 0});
  shelf->SetLayer(3);
  shelf->SetLayer(3);  // the same: no change
  // Two moves of store make one entry, and lamp is missing since no watch sits on or below it. The
  // entries follow the order of the changes.
  EXPECT_EQ(take(), (Names{"store", "shelf"}));
  EXPECT_EQ(take(), Names{});

  lamp->SetLayer(3);
  yard->transform().Translate({0, 1, 0});
  EXPECT_EQ(take(), Names{});

  // Reparenting is itself a change of shelf, and it shifts the count from store's chain to yard's.
  // Afterwards moving store goes unlisted and moving yard is listed.
  shelf->SetParent(yard);  // the watch goes along
  EXPECT_EQ(store->transform().watchedBelow(), 0u);
  EXPECT_EQ(yard->transform().watchedBelow(), 1u);
  store->transform().Translate({1, 0, 0});
  yard->transform().Translate({0, 1, 0});
  EXPECT_EQ(take(), (Names{"shelf", "yard"}));

  auto* post = world.CreateObject("post", yard);
  post->transform().AddWatch();
  post->transform().Translate({0, 1, 0});
  // Destroying a watched object must take back its count, leaving shelf's 1 on yard, and drop its
  // unread entry; otherwise take would follow a transform that no longer exists.
  world.DestroyImmediate(post);
  EXPECT_EQ(yard->transform().watchedBelow(), 1u);
  EXPECT_EQ(take(), Names{});  // gone before it was read

  shelf->transform().RemoveWatch();
  EXPECT_EQ(yard->transform().watchedBelow(), 0u);
  shelf->transform().Translate({0, 1, 0});
  EXPECT_EQ(take(), Names{});
  world.changes().RemoveReader(reader);
}

/*
 * Checks that templates stay out of the frame's component walks and callbacks until they are
 * instantiated or an object is moved out of them. Recorders show which callbacks ran, and
 * AllComponents shows which components are walked and in what order. The last test covers
 * teardown, where templates end with their world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/World.h"

using engine::Handle;
using engine::SceneObject;
using engine::World;
using testing::ElementsAre;

namespace {
// Finds c by address in the walk order; gives the list's size if c is not in it.
std::size_t IndexOf(const World& world, const engine::Component* c) {
  const auto& all = world.AllComponents();
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [c](const auto& p) { return p.get() == c; }) - all.begin());
}
}  // namespace

TEST(Templates, TheFrameWalksOnlyTheSceneHoweverManyTemplatesThereAre) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  SceneObject* first = nullptr;
  for (int i = 0; i < 500; ++i) {
    auto* t = world.CreateTemplate("goods");
    t->AddComponent<Recorder>(&log, "template");
    world.CreateObject("model", t)->AddComponent<Recorder>(&log, "model");
    if (!first) first = t;
  }
  world.CreateObject("shelf")->AddComponent<Recorder>(&log, "shelf");
  // The 500 templates hold 1000 recorders, and none of them counts; the one component is the
  // shelf's.
  EXPECT_EQ(world.AllComponents().size(), 1u);

  auto* copy = world.Instantiate(*first);
  // The copy brings the recorders of goods and of its child model: 1 + 2 = 3.
  EXPECT_EQ(world.AllComponents().size(), 3u) << "a copy is part of the scene";
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("shelf.first", "template.first", "model.first", "shelf.update", "template.update",
                               "model.update", "shelf.after", "template.after", "model.after"));
  EXPECT_EQ(copy->child(0)->name(), "model");
}

TEST(Templates, AnObjectTakenOutOfATemplateJoinsTheWalksInCreationOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* tmpl = world.CreateTemplate("goods");
  auto* model = world.CreateObject("model", tmpl);
  auto* old = model->AddComponent<Recorder>(&log, "old");
  auto* later = world.CreateObject("later")->AddComponent<Recorder>(&log, "later");
  // Leaving the template makes model part of the scene, so its component gets the create and
  // enable it was not given before. They come after those of later, which was already in the
  // scene.
  model->SetParent(nullptr);
  EXPECT_THAT(log, ElementsAre("later.create", "later.enable", "old.create", "old.enable"));
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_THAT(log, testing::IsSupersetOf({"old.update", "later.update"}));
  // Callbacks came in the order of joining the scene, but the walk goes by the order of making, so
  // old sits ahead of later.
  EXPECT_LT(IndexOf(world, old), IndexOf(world, later)) << "made first, walked first";
}

namespace {
// At the world's end, looks for another root that has not ended yet.
struct Looker : engine::Component {
  ENGINE_COMPONENT(Looker)
 public:
  std::string lookFor;
  bool* found = nullptr;
  // Runs during teardown and needs found to be set by then.
  void OnDestroy() override { *found = world().Find(lookFor) != nullptr; }
};
}  // namespace

TEST(Templates, EndingTheWorldEndsEveryTemplateAndLetsEachRootStillFindTheOthers) {
  bool found = false;
  Handle<engine::Component> templatePart;
  {
    World world;
    // The null list is never written to, as parts of a template get no callbacks, not even when
    // the world ends. The handle is left on the last of the 200.
    for (int i = 0; i < 200; ++i) templatePart = world.CreateTemplate("goods")->AddComponent<Recorder>(nullptr, "t");
    auto* looker = world.CreateObject("first")->AddComponent<Looker>();
    looker->lookFor = "second";
    looker->found = &found;
    world.CreateObject("second");
    ASSERT_TRUE(templatePart);
  }
  EXPECT_TRUE(found);
  EXPECT_FALSE(templatePart);
}

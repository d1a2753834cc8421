/*
 * Checks how a list entry displays its goods and how a drag-out element drops a copy into the
 * scene. The entry tests fill the list with SetGoodsData, take an entry from shownEntries and call
 * SetIcon2d or SetIcon3d directly, or press it through the scripted input and read the list's
 * selection. The drag-out test adds its element to the same scene before it starts, then follows
 * one copy through press, hover, missed ray and release. Time moves on only in Step, so an input
 * change shows its effect after the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/loading/DropUI.h"

namespace loading_test {
namespace {

using Entries = LoadingFixture;

TEST_F(Entries, A2dIconWithoutASpriteWarnsButTheCountAndKindStillChange) {
  Load();
  list->SetGoodsData({{GoodItemType::Cube, 1}});
  DropItemUI* entry = list->shownEntries()[0];
  entry->img_Icon->sprite = "goods/icons/old.png";
  // Loading and filling may log too; clearing leaves just what the next call writes.
  log.Clear();
  entry->SetIcon2d(7, GoodItemType::Cola, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cola无法设置图标！"));
  EXPECT_EQ(entry->txt_count->text, "7");
  EXPECT_EQ(entry->type, GoodItemType::Cola);
  EXPECT_EQ(entry->img_Icon->sprite, "goods/icons/old.png");
  // The count goes to the label as given: -3 is shown as -3, with no lower limit at zero.
  entry->SetIcon2d(-3, GoodItemType::Chips1, "goods/icons/Chips1.png");
  EXPECT_EQ(entry->img_Icon->sprite, "goods/icons/Chips1.png");
  EXPECT_EQ(entry->txt_count->text, "-3");
}

TEST_F(Entries, ThreeDModelsAreMadePerNewKindKeptHiddenAndNeverReusedForAnEarlierKind) {
  Load();
  list->SetGoodsData({{GoodItemType::Cube, 1}});
  // The entry currently shows Cube, so Cola below counts as a new kind and gets a model.
  DropItemUI* entry = list->shownEntries()[0];
  auto* root = world.CreateObject("ModelRoot", &entry->sceneObject());
  // The fixture's entry template sets no modelRoot, so the test supplies one for the models to
  // hang under.
  entry->modelRoot = root->AddComponent<engine::RectTransform>();
  // An icon with a collider of its own and one on a child, and a grandchild.
  auto* icon = world.CreateTemplate("Icon");
  icon->AddComponent<engine::BoxCollider>();
  auto* part = world.CreateObject("Part", icon);
  part->AddComponent<engine::BoxCollider>();
  auto* deep = world.CreateObject("Deep", part);
  const int modelLayer = engine::Layers::NameToLayer("3DUI");

  // A new kind puts a copy of the icon under modelRoot. The layer goes to the copy and its direct
  // child, while the collider is switched off on the copy's own object alone.
  entry->SetIcon3d(1, GoodItemType::Cola, icon);
  auto* a = entry->shownModel();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), root);
  EXPECT_EQ(a->transform().localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(a->transform().localScale(), engine::Vec3(120, 120, 120));
  EXPECT_EQ(a->layer(), modelLayer);
  EXPECT_EQ(a->child(0)->layer(), modelLayer);
  EXPECT_EQ(a->child(0)->child(0)->layer(), deep->layer()) << "deeper descendants keep their layers";
  EXPECT_FALSE(a->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(a->child(0)->GetComponent<engine::BoxCollider>()->enabled());

  entry->SetIcon3d(2, GoodItemType::Cola, icon);  // same kind: nothing new
  EXPECT_EQ(root->childCount(), 1u);
  EXPECT_EQ(entry->txt_count->text, "2");

  entry->SetIcon3d(3, GoodItemType::Chips1, icon);
  auto* b = entry->shownModel();
  // Cola was shown before, but the current kind is Chips1, so this makes a third copy: a, b and c
  // all stay under the root and just c is active.
  entry->SetIcon3d(4, GoodItemType::Cola, icon);
  auto* c = entry->shownModel();
  ASSERT_EQ(root->childCount(), 3u);
  EXPECT_NE(c, a) << "a new copy for the earlier kind";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(entry->type, GoodItemType::Cola);
  EXPECT_EQ(entry->txt_count->text, "4");
}

TEST_F(Entries, PressingAnEntrySelectsItsKindInItsListOnly) {
  Load();
  list->SetGoodsData({{GoodItemType::Cola, 1}, {GoodItemType::Chips1, 1}});
  Step();
  input().TouchDown(0, EntryCentre(1));
  Step();
  EXPECT_EQ(list->selected, GoodItemType::Chips1);
  input().TouchUp(0);
  Step();
  input().TouchDown(0, EntryCentre(0));
  Step();
  EXPECT_EQ(list->selected, GoodItemType::Cola) << "another press overwrites it";
  input().TouchUp(0);
  Step();
  // This entry is Chips1 and the selection is Cola, so a press that still reached the list would
  // show as a change.
  DropItemUI* orphan = list->shownEntries()[1];
  orphan->_list = nullptr;
  input().TouchDown(0, EntryCentre(1));
  Step();
  EXPECT_EQ(list->selected, GoodItemType::Cola) << "an entry without a list is ignored";
  input().TouchUp(0);
  Step();
}

// A drag-out element on the UI that drops a small box into the scene.
class DropElement : public LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    // The callback runs inside the scene's builder after Build, which is why Canvas can already be
    // found.
    Load([this](engine::World& w) {
      auto* tmpl = w.CreateTemplate("Dropped");
      tmpl->AddComponent<engine::LineRenderer>();
      auto* collider = tmpl->AddComponent<engine::BoxCollider>();
      // Collider and gravity start off so that the hovering copy neither collides nor falls; the
      // release has to turn both on.
      collider->SetEnabled(false);
      tmpl->AddComponent<engine::RigidBody>()->useGravity = false;
      auto* element = w.CreateObject("Drop", w.Find("Canvas"));
      // Centred 200 above the middle of the 1280x720 canvas, the element lies around (640, 560),
      // where the test presses.
      element->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {100, 100}, {0, 200});
      element->AddComponent<engine::Image>();
      drop = element->AddComponent<DropUI>();
      drop->TargerObject = tmpl;
      // A pillar nobody may hover over.
      auto* pillar = w.CreateObject("Pillar");
      pillar->SetTag("NoRay");
      pillar->transform().SetPosition({5, 0, 0});
      // The box reaches from y -1 to 1, so its top face is what the ray meets at (5, 1, 0).
      pillar->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    });
  }
  DropUI* drop = nullptr;
};

TEST_F(DropElement, TheCopyHoversOverSurfacesButNotOverNoRayAndFallsWhereItWasLeft) {
  Step();
  // The second move points at the floor, y 0, so the copy hovers at 3 and its line's second point
  // is at 0.
  PressAndMove({640, 560}, {{640, 540}, ScreenOver({-3, 0, 2})});
  auto* copy = drop->tempObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->transform().position().x, -3, 0.05f);
  EXPECT_NEAR(copy->transform().position().y, 3, 1e-3f);
  auto* copyLine = copy->GetComponent<engine::LineRenderer>();
  ASSERT_EQ(copyLine->positions.size(), 2u);
  EXPECT_NEAR(copyLine->positions[1].y, 0, 1e-3f);

  // Over the tagged pillar the copy stays at its last place.
  const engine::Vec3 before = copy->transform().position();
  input().TouchMove(0, ScreenOver({5, 1, 0}));
  Step();
  EXPECT_EQ(copy->transform().position(), before);
  // Over empty sky too, and the drag ends there.
  camera->transform().SetRotation(engine::LookRotation({0, 1, 0}, {0, 0, 1}));
  // The camera now looks straight up, so the ray from this point meets no surface.
  input().TouchMove(0, {300, 600});
  Step();
  EXPECT_EQ(copy->transform().position(), before);
  Lift();
  EXPECT_FALSE(copyLine->enabled());
  EXPECT_TRUE(copy->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(copy->GetComponent<engine::RigidBody>()->useGravity);
  // Four frames of 0.25 s give the copy one second to fall.
  Step(4);
  EXPECT_LT(copy->transform().position().y, before.y - 0.5f) << "it falls from where it hovered";
  EXPECT_NEAR(copy->transform().position().x, before.x, 0.01f);
}

}  // namespace
}  // namespace loading_test

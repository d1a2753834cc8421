/*
 * Checks what the renderer is given to draw, without needing a graphics context. Tests build a
 * world, change components or objects, and let SceneSnapshot gather the meshes, lines, labels and
 * light into plain lists. Particles join the mesh list as boxes, so their simulation is tested
 * here too. The last test checks the geometry of the basic shapes that such meshes refer to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/TextLabel3D.h"

using namespace engine;

TEST(SceneSnapshot, GathersOnlyWhatIsActiveAndEnabled) {
  World world;
  auto* shown = world.CreateObject("Shown");
  shown->SetLayer(3);
  shown->AddComponent<MeshRenderer>(MeshShape::Sphere, Color::Red());
  // From here on, objects that must be left out are mixed with a few that must be gathered: a
  // disabled renderer, a child of an inactive parent and a template.
  world.CreateObject("Off")->AddComponent<MeshRenderer>()->SetEnabled(false);
  auto* parent = world.CreateObject("HiddenParent");
  world.CreateObject("Child", parent)->AddComponent<MeshRenderer>();
  parent->SetActive(false);
  world.CreateTemplate("Template")->AddComponent<MeshRenderer>();
  auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  // A single point makes no segment, so this line is left out, as is the label without text
  // further down.
  world.CreateObject("OnePoint")->AddComponent<LineRenderer>()->SetPositions({{0, 0, 0}});
  world.CreateObject("Label")->AddComponent<TextLabel3D>()->text = "+15";
  world.CreateObject("EmptyLabel")->AddComponent<TextLabel3D>();

  SceneSnapshot snapshot;
  snapshot.Gather(world);
  ASSERT_EQ(snapshot.meshes.size(), 1u);
  EXPECT_EQ(snapshot.meshes[0].shape, MeshShape::Sphere);
  EXPECT_EQ(snapshot.meshes[0].layer, 3);
  EXPECT_EQ(snapshot.meshes[0].color, Color::Red());
  EXPECT_EQ(snapshot.lines.size(), 1u);
  ASSERT_EQ(snapshot.labels.size(), 1u);
  EXPECT_EQ(snapshot.labels[0].text, "+15");
}

// What happens to a drawn mesh, and whether the next gather still draws it.
TEST(SceneSnapshot, RegisteredRenderersFollowTheirComponentsAndObjects) {
  struct Case {
    const char* what;
    // Runs after the mesh is set up and before the gather, so a case describes one change to
    // something that would otherwise be drawn.
    std::function<void(World&, SceneObject& object, MeshRenderer& mesh)> change;
    bool drawn;
  } cases[] = {
      {"nothing", [](World&, SceneObject&, MeshRenderer&) {}, true},
      {"disabled", [](World&, SceneObject&, MeshRenderer& m) { m.SetEnabled(false); }, false},
      {"disabled and enabled again",
       [](World&, SceneObject&, MeshRenderer& m) {
         m.SetEnabled(false);
         m.SetEnabled(true);
       },
       true},
      {"object deactivated", [](World&, SceneObject& o, MeshRenderer&) { o.SetActive(false); }, false},
      {"destroyed at the end of a frame",
       [](World& w, SceneObject&, MeshRenderer& m) {
         // Destroy takes effect at the end of a frame, so the step is needed before the mesh is
         // gone. DestroyImmediate in the next case needs none.
         w.Destroy(&m);
         w.Step(0.02);
       },
       false},
      {"object destroyed at once", [](World& w, SceneObject& o, MeshRenderer&) { w.DestroyImmediate(&o); }, false},
      {"moved under an inactive parent",
       [](World& w, SceneObject& o, MeshRenderer&) {
         auto* parent = w.CreateObject("Off");
         parent->SetActive(false);
         o.SetParent(parent);
       },
       false},
      {"moved under an inactive parent that is then switched on",
       [](World& w, SceneObject& o, MeshRenderer&) {
         // The new parent has no renderer of its own, so it cannot affect the count of meshes.
         auto* parent = w.CreateObject("Off");
         parent->SetActive(false);
         o.SetParent(parent);
         parent->SetActive(true);
       },
       true},
      {"disabled under an inactive parent, which is switched on",
       [](World& w, SceneObject& o, MeshRenderer& m) {
         auto* parent = w.CreateObject("Off");
         parent->SetActive(false);
         o.SetParent(parent);
         m.SetEnabled(false);
         parent->SetActive(true);
       },
       false},
      {"moved under a template", [](World& w, SceneObject& o, MeshRenderer&) { o.SetParent(w.CreateTemplate("T")); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case leaves exactly one mesh that could be drawn, so the count is 1 or
    // 0.
    World world;
    auto* object = world.CreateObject("Goods");
    auto* mesh = object->AddComponent<MeshRenderer>(MeshShape::Cylinder);
    c.change(world, *object, *mesh);
    SceneSnapshot snapshot;
    snapshot.Gather(world);
    EXPECT_EQ(snapshot.meshes.size(), c.drawn ? 1u : 0u);
  }
}

// Creation order has to survive switching a renderer off and on, and a copy takes its place at the
// end. The template is made first but is not drawn itself; only its copy appears.
TEST(SceneSnapshot, DrawablesKeepCreationOrderWhenEnabledAgainAndCopied) {
  World world;
  auto* templ = world.CreateTemplate("Goods");
  templ->AddComponent<MeshRenderer>(MeshShape::Sphere);
  auto* first = world.CreateObject("First")->AddComponent<MeshRenderer>(MeshShape::Box);
  auto* fxObject = world.CreateObject("Fx");
  fxObject->transform().SetPosition({5, 0, 0});
  auto* fx = fxObject->AddComponent<ParticleEffect>();
  fx->rate = 1;
  // A rate of 1 for one second gives exactly one particle.
  fx->Simulate(1.0f);  // one particle, drawn as a box between the two meshes
  auto* last = world.CreateObject("Last")->AddComponent<MeshRenderer>(MeshShape::Capsule);
  first->SetEnabled(false);
  first->SetEnabled(true);
  world.Instantiate(*templ);
  auto* sunA = world.CreateObject("SunA")->AddComponent<DirectionalLight>();
  sunA->ambient = Color::Red();
  world.CreateObject("SunB")->AddComponent<DirectionalLight>()->ambient = Color::White();

  SceneSnapshot snapshot;
  snapshot.Gather(world);
  std::vector<MeshShape> shapes;
  for (const auto& m : snapshot.meshes) shapes.push_back(m.shape);
  // In order: the first mesh, the particle, the capsule and the copied sphere.
  EXPECT_EQ(shapes, (std::vector<MeshShape>{MeshShape::Box, MeshShape::Box, MeshShape::Capsule, MeshShape::Sphere}));
  EXPECT_EQ(snapshot.meshes[0].model[3].x, 0.0f);
  // Column 3 of the matrix holds the translation, so x 5 identifies this box as the particle,
  // since both it and the first mesh are boxes.
  EXPECT_EQ(snapshot.meshes[1].model[3].x, 5.0f);
  EXPECT_EQ(snapshot.light.ambient, Color::Red());  // the first light made is the sun
  sunA->SetEnabled(false);
  last->sceneObject().SetActive(false);
  // Gathering again replaces the old content: four meshes less the deactivated capsule make three.
  // With the first light off, the second one takes over.
  snapshot.Gather(world);
  EXPECT_EQ(snapshot.light.ambient, Color::White());
  EXPECT_EQ(snapshot.meshes.size(), 3u);
}

TEST(SceneSnapshot, MeshPlacementAppliesOffsetAndSizeInsideTheObject) {
  World world;
  auto* o = world.CreateObject("Goods");
  o->transform().SetPosition({10, 0, 0});
  o->transform().SetLocalScale({2, 2, 2});
  auto* r = o->AddComponent<MeshRenderer>();
  r->offset = {0, 0.5f, 0};
  r->size = {1, 3, 1};
  Mat4 m = r->MeshToWorld();
  // Size applies first, then the offset, then the object's scale and position: 0.5 * 3 = 1.5, plus
  // 0.5 is 2, times 2 is 4.
  Vec3 top = Vec3(m * Vec4(0, 0.5f, 0, 1));  // top face centre of the unit mesh
  EXPECT_NEAR(top.x, 10, 1e-5f);
  EXPECT_NEAR(top.y, (0.5f + 1.5f) * 2, 1e-5f);
}

TEST(ParticleEffect, EmitsAtItsRateOnlyWhileEmissionIsOn) {
  World world;
  auto* fx = world.CreateObject("Fx")->AddComponent<ParticleEffect>();
  fx->rate = 10;
  // Long enough that the ten particles of the first second are still alive after the second one,
  // when emission is off.
  fx->lifetime = 10;
  fx->Simulate(1.0f);
  EXPECT_EQ(fx->particles().size(), 10u);
  fx->SetEmission(false);
  EXPECT_FALSE(fx->isEmitting());
  fx->Simulate(1.0f);
  EXPECT_EQ(fx->particles().size(), 10u);
  // 20 seconds is beyond the lifetime of 10, and with emission off nothing replaces the particles
  // that expire.
  fx->Simulate(20.0f);  // every particle outlives its life
  EXPECT_TRUE(fx->particles().empty());

  fx->Play();
  // Two seconds at rate 10 would make 20 particles, so the cap of 5 decides the count.
  fx->maxParticles = 5;
  fx->Simulate(2.0f);
  EXPECT_EQ(fx->particles().size(), 5u);
  SceneSnapshot snapshot;
  snapshot.Gather(world);
  EXPECT_EQ(snapshot.meshes.size(), 5u);  // drawn as small boxes
  fx->sceneObject().SetActive(false);
  // Deactivating the object drops its particles at once, without another Simulate.
  EXPECT_TRUE(fx->particles().empty());
}

// The work in Simulate must be bounded by the cap and not by the rate: 1e9 for half a second asks
// for 500 million particles, and infinity has no count at all. The short second call checks that a
// full effect stays at the cap.
TEST(ParticleEffect, AHugeRateFillsUpToTheCapAndReturns) {
  World world;
  auto* fx = world.CreateObject("Fx")->AddComponent<ParticleEffect>();
  fx->maxParticles = 50;
  for (float rate : {1e9f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(rate);
    // Starts each rate from empty, so the second one has to fill the effect by itself.
    fx->Clear();
    fx->rate = rate;
    fx->Simulate(0.5f);
    EXPECT_EQ(fx->particles().size(), 50u);
    fx->Simulate(0.01f);
    EXPECT_EQ(fx->particles().size(), 50u);
  }
}

TEST(ShapeGeometry, EveryShapeIsClosedIndexedAndFitsItsDocumentedBox) {
  struct Case {
    MeshShape shape;
    // Half the extent on each axis around the origin. The capsule is 2 high, twice the other
    // solids, and the plane has no thickness.
    Vec3 half;
  } cases[] = {{MeshShape::Box, {0.5f, 0.5f, 0.5f}},
               {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}},
               {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
               {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}},
               {MeshShape::Plane, {0.5f, 0.0f, 0.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(MeshShapeName(c.shape));
    auto g = ShapeGeometry::Build(c.shape);
    ASSERT_FALSE(g.indices.empty());
    EXPECT_EQ(g.indices.size() % 3, 0u);
    // Starting from reversed extremes lets the first vertex set both bounds.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : g.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Asserted before the loop below uses the indices to look up vertices.
    for (auto i : g.indices) ASSERT_LT(i, g.vertices.size());
    // Back faces are culled: every triangle must wind outwards, or it vanishes on screen.
    int inward = 0;
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
      // This c is the triangle's third corner and hides the test case of the same name until the
      // loop ends.
      const auto &a = g.vertices[g.indices[t]], &b = g.vertices[g.indices[t + 1]], &c = g.vertices[g.indices[t + 2]];
      // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
      // (1,0,0), (0,1,0) gives (0,0,1). Its dot product with the summed vertex normals is positive
      // when that side is the outer one.
      Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-9f) continue;  // degenerate at the poles
      if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    // Both ends must touch the box, so a shape that is too small or off centre fails as well as
    // one that is too large.
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(hi[a], c.half[a], 1e-4f);
      EXPECT_NEAR(lo[a], -c.half[a], 1e-4f);
    }
  }
}

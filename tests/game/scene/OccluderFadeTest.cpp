#include "game/scene/OccluderFade.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

struct FadeScene : testing::Test {
  engine::World world;
  engine::SceneObject* player = world.CreateObject("Player");
  engine::SceneObject* camera = world.CreateObject("Main Camera");
  OccluderFade* fade = nullptr;

  engine::MeshRenderer* Solid(const char* name, engine::Vec3 at, engine::Vec3 size, float alpha = 1) {
    auto* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    auto* mesh = o->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color{0.5f, 0.5f, 0.5f, alpha});
    mesh->size = size;
    return mesh;
  }

  void SetUp() override {
    camera->transform().SetPosition({0, 12, -9});
    camera->transform().SetRotation(engine::LookRotation(engine::Vec3{0, -12, 9}));
    camera->AddComponent<engine::Camera>();
    fade = camera->AddComponent<OccluderFade>();
    fade->target = player;
  }
  void Fade(int rounds) {
    for (int i = 0; i < rounds; ++i) fade->Fade(0.05f);
  }
};

}  // namespace

TEST_F(FadeScene, WhatStandsBetweenFadesAndComesBackOnceClear) {
  // A shelf lower than anything that looms, just in front of the shopper: a line of sight crosses it.
  auto* wall = Solid("Shelf", {0, 1.1f, -1.2f}, {4, 2.2f, 0.6f}, 0.8f);
  auto* aside = Solid("OtherShelf", {8, 1, 3}, {1, 2, 4});
  auto* cart = Solid("Cart", {0, 0.5f, 0.8f}, {1, 1, 1.5f});
  cart->sceneObject().SetParent(player);
  Fade(2);
  EXPECT_GT(wall->color.a, 0.8f * fade->fadedAlpha) << "a fade takes its time";
  Fade(10);
  EXPECT_FLOAT_EQ(wall->color.a, 0.8f * fade->fadedAlpha);
  EXPECT_FLOAT_EQ(aside->color.a, 1);
  EXPECT_FLOAT_EQ(cart->color.a, 1) << "the shopper's own things never fade";

  wall->sceneObject().transform().SetPosition({0, 1.8f, 30});  // out of the way
  Fade(10);
  EXPECT_FLOAT_EQ(wall->color.a, 0.8f) << "back to its own opacity";
  EXPECT_FLOAT_EQ(fade->FactorOf(wall->sceneObject()), 1);
}

TEST_F(FadeScene, TallThingsNearerThanTheShopperFadeAndNothingWhenTheCameraIsAway) {
  auto* sign = world.CreateObject("Sign");
  sign->transform().SetPosition({3, 4, -5});  // no collider, off the line of sight
  auto* board = sign->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box);
  board->size = {4, 1, 0.3f};
  auto* behind = Solid("BackShelf", {0, 1.5f, 6}, {6, 3, 1});  // beyond the shopper
  Fade(10);
  EXPECT_FLOAT_EQ(board->color.a, fade->fadedAlpha);
  EXPECT_FLOAT_EQ(behind->color.a, 1);

  // Watching somewhere else (the loading bay), the camera lets everything be.
  camera->transform().SetPosition({60, 12, -9});
  Fade(10);
  EXPECT_FLOAT_EQ(board->color.a, 1);
}

TEST_F(FadeScene, AHeadlessRunChangesNothing) {
  auto* wall = Solid("Wall", {0, 1.8f, -4.5f}, {10, 3.6f, 0.4f});
  for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(wall->color.a, 1);
}

TEST_F(FadeScene, SignsLevelWithTheShopperStaySolid) {
  // Over the shelves beside the shopper: high up, but not nearer the camera on the ground.
  auto* sign = world.CreateObject("Sign");
  sign->transform().SetPosition({3, 2.8f, -0.5f});
  auto* board = sign->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box);
  board->size = {1.4f, 0.9f, 0.05f};
  Fade(10);
  EXPECT_FLOAT_EQ(board->color.a, 1);
}

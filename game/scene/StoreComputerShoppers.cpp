#include "game/scene/StoreComputerShoppers.h"

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/scene/StoreShoppers.h"
#include "game/shopping/PlayerController.h"

using engine::Color;
using engine::Vec3;

namespace store {
namespace {

struct Computer {
  Vec3 position;
  ShopperLook look;
  float speed;           // AISpeed
  float randomWalkTime;  // seconds of wandering between two routes
};

ShopperLook Look(int outfit, Color shirt, Color trousers, Color hair, Color cart) {
  ShopperLook look;
  look.outfit = outfit;
  look.shirt = shirt;
  look.trousers = trousers;
  look.hair = hair;
  look.cartAccent = cart;
  return look;
}

std::vector<Computer> Computers() {
  return {
      {{-15, 0, -10}, Look(1, Color::FromBytes(50, 110, 210), Color::FromBytes(60, 60, 70), Color::FromBytes(30, 25, 20),
                           Color::FromBytes(40, 100, 210)),
       4.5f, 1.5f},
      {{-7.5f, 0, -11}, Look(2, Color::FromBytes(60, 170, 80), Color::FromBytes(120, 90, 60), Color::FromBytes(200, 160, 90),
                             Color::FromBytes(50, 160, 70)),
       5.0f, 2.0f},
      {{7.5f, 0, -11}, Look(3, Color::FromBytes(240, 170, 30), Color::FromBytes(40, 50, 90), Color::FromBytes(90, 50, 30),
                            Color::FromBytes(235, 160, 20)),
       4.0f, 1.8f},
      {{15, 0, -10}, Look(4, Color::FromBytes(150, 70, 190), Color::FromBytes(50, 50, 50), Color::FromBytes(20, 20, 20),
                          Color::FromBytes(140, 60, 190)),
       5.5f, 1.0f},
  };
}

// The mesh keeps the shopper's middle this far from walls and shelves (rounded up to whole
// cells): the person and the cart are 1.4 wide. Nothing in the store is climbed: a climb
// of a cell or more would take the islands' low platforms for a step.
constexpr float kWalkRadius = 1.05f;
constexpr float kWalkClimb = 0.1f;
// Agents keep this apart from each other; their carts reach further ahead than aside.
constexpr float kAgentRadius = 0.9f;

}  // namespace

std::vector<engine::SceneObject*> BuildComputerShoppers(engine::World& world, const engine::SceneObject& player) {
  auto& nav = world.Service<engine::NavMesh>();
  nav.settings.agentRadius = kWalkRadius;
  nav.settings.agentMaxClimb = kWalkClimb;

  CartStackTemplates templates;
  if (const auto* pc = player.GetComponent<PlayerController>()) templates.stack = pc->playerCartHinge.get();
  std::vector<engine::SceneObject*> shoppers;
  int index = 0;
  for (const Computer& c : Computers()) {
    ShopperDef def;
    def.playerIndex = ++index;
    def.position = c.position;
    def.look = c.look;
    auto* shopper = BuildShopper(world, templates, def);
    auto* agent = shopper->AddComponent<engine::NavAgent>();
    agent->radius = kAgentRadius;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    agent->speed = 0;  // until play starts
    auto* pc = shopper->GetComponent<PlayerController>();
    pc->AISpeed = c.speed;
    pc->RandomWalkTime = c.randomWalkTime;
    shoppers.push_back(shopper);
  }
  return shoppers;
}

}  // namespace store

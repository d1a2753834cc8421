#pragma once
// "AI way-finding": the waypoint groups the computer shoppers follow through the aisles,
// each a chain of points past the shelves (drawn in red with --show-routes). One group is
// switched off and one has no points, as a scene may have.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace store {

engine::SceneObject* BuildStoreWayFinding(engine::World& world);

}  // namespace store

#pragma once
// Whether the waypoint routes (DrawAILine) are drawn. Our game has no editor scene view to
// show them in; `--show-routes` switches them on in the window and in screenshots. A world
// service, so it holds across scene reloads.
namespace engine {
class World;
}

class RouteDisplay {
 public:
  explicit RouteDisplay(engine::World&) {}
  bool shown = false;
};

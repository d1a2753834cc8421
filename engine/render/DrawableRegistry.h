#pragma once
// Ownership: drawables are components of the scene and stay theirs; the registry only
// lists the enabled ones (OnEnable adds, OnDisable removes) and keeps none alive.
//
// The things a world draws: meshes, particle effects, lines, 3D labels, lights and
// cameras, each registered while it is enabled on an active object (a World service,
// world.Service<DrawableRegistry>()). Gathering a frame walks this list instead of every
// component, so it costs what is drawn, not what exists.
//
// The list keeps creation order, the order in which a walk over all components met them:
// drawing order decides which of two equal depths wins and how translucent things blend.
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Component;
class DirectionalLight;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class TextLabel3D;
class World;

class DrawableRegistry {
 public:
  enum class Kind : std::uint8_t { Mesh, Particles, Line, Label, Light, Camera };
  struct Entry {
    std::uint64_t order;  // the component's instance id: ids follow creation
    Kind kind;
    Component* component;  // null once removed, until the next walk compacts the list
  };

  explicit DrawableRegistry(World& world) {}

  void Add(MeshRenderer& c);
  void Add(ParticleEffect& c);
  void Add(LineRenderer& c);
  void Add(TextLabel3D& c);
  void Add(DirectionalLight& c);
  void Add(Camera& c);
  void Remove(Component& c);

  // Calls f(entry) for every registered drawable in creation order. f must not add or
  // remove drawables.
  template <class F>
  void ForEach(F&& f) {
    Compact();
    for (const Entry& e : entries_) f(e);
  }

 private:
  void Insert(Component& c, Kind kind);
  void Compact();

  std::vector<Entry> entries_;  // sorted by order
  std::size_t removed_ = 0;     // entries with a null component
};

}  // namespace engine

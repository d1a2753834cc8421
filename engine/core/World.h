#pragma once
// Ownership: the world owns every scene object (scene, survivors, templates) and through
// them their components; an object's transform is the one truth of its pose, which the
// modules copy from and, where they simulate, write back to.
//
// The running game: the active scene, surviving objects, templates, the clock, routines
// and the engine modules ("services") that plug into the frame.
//
// One frame (Step) runs the declared phases of FramePhase.h and the component callbacks
// in this order; every engine module has its slot, whenever it was created:
//   1. Input                 engine/input reads its sources
//   2. AppServices           services fed between frames (the kit)
//   3. fixed steps due by the scaled clock, each:
//        OnPhysicsStep of every component, then
//        PhysicsStep         engine/physics: simulation, trigger and collision callbacks
//   4. PhysicsInterpolation  engine/physics: interpolated bodies written to transforms
//   5. UiEvents              engine/ui: pointer events
//   6. OnFirstFrame of components not yet started
//   7. OnUpdate
//   8. routines and delayed calls that are due
//   9. Navigation            engine/nav: agents move by the frame time
//  10. Tweens                engine/tween
//  11. Animation             engine/anim: the animation pass and hand-goal callbacks
//  12. OnAfterUpdate
//  13. UiLayout              engine/ui: the frame's draw list
//  14. Draw                  engine/render
//  15. end-of-frame routines
//  16. deferred destruction, then EndOfFrame hooks, then a requested scene load
// Hooks of one phase run in the order they were added. Components created during a stage
// join the walks from the next stage that starts after them; the walk of a stage takes
// its count before it begins. Each component callback is walked only over the components
// whose type overrides it (ENGINE_COMPONENT tells), so components without frame
// callbacks cost a frame nothing.
//
// Beyond its scene a world owns what the game keeps across scene loads: its store
// (WorldStore, reached through WorldStatic fields such as MainCanvas::DID) and its
// screen. Both end with the world, so two worlds in one process never share them.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FramePhase.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/WorldStore.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

using HookId = std::uint64_t;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in: the one whose frame, scene build or callback is running
  // now, else the most recently constructed one still alive. Worlds are the only state
  // of the process; what the game keeps beyond a scene lives in a world's store.
  static World& Current();
  static World* CurrentOrNull();
  // While it lives, World::Current() is `world` (unless another world runs inside it).
  class CurrentScope {
   public:
    explicit CurrentScope(World& world);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    World* previous_;
  };

  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  // Values that survive scene loads and end with this world (see WorldStatic).
  WorldStore& store() { return store_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  // The time of each phase of the frames run so far (FrameProfile.h).
  FrameProfile& profile() { return profile_; }
  const FrameProfile& profile() const { return profile_; }

  // --- objects -----------------------------------------------------------------------
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template is kept outside the scene, inactive and never updated; it is only copied.
  SceneObject* CreateTemplate(std::string name);
  // Copies the whole hierarchy with its components. Handles inside the copy that point
  // into the original hierarchy are redirected to the copies. The copy is named
  // "<name>(Copy)"; creation callbacks run once the copy is complete. nullptr when those
  // callbacks destroyed the copy at once.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  // Destruction is deferred to the end of the frame unless Immediate.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);
  void MarkSurvivesLoad(SceneObject* object);

  // Active objects of the scene and survivors.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* r : Roots())
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* r : Roots())
      for (auto* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // Roots of the scene and survivors, in creation order (templates excluded).
  std::vector<SceneObject*> Roots() const;
  // Every live component of the scene and the survivors, in creation order: the list the
  // frame walks. Templates' own components are not in it (they are never called), so a
  // large catalogue of templates costs a frame nothing.
  const std::vector<std::shared_ptr<Component>>& AllComponents() const { return components_; }
  // The journal of what changed in the scene, read by the modules that keep copies of it.
  ChangeFeed& changes() { return changes_; }

  // --- scenes --------------------------------------------------------------------------
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  // Outside a frame the load happens at once; inside one, at the end of the frame.
  void LoadScene(const std::string& name);
  void ReloadScene();
  const std::string& activeScene() const { return activeScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  std::uint64_t sceneLoadCount() const { return sceneLoads_; }

  // --- frames --------------------------------------------------------------------------
  void Step(double unscaledDelta);
  bool inFrame() const { return inFrame_; }

  // Adds a hook to a phase; `name` says whose it is (traces and errors show it).
  HookId AddHook(FramePhase phase, std::string name, std::function<void()> hook);
  HookId AddHook(FramePhase phase, std::function<void()> hook) { return AddHook(phase, {}, std::move(hook)); }
  void RemoveHook(HookId id);
  // Whether any hook is added to a phase (a display adds one to Draw).
  bool HasHooks(FramePhase phase) const;
  // Called before every hook runs, with its phase and name (for tests of the order).
  using HookTracer = std::function<void(FramePhase, const std::string&)>;
  void SetHookTracer(HookTracer tracer) { hookTracer_ = std::move(tracer); }

  // --- services: one instance per type, made on first use with T(World&) ------------------
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second);
    auto owned = std::shared_ptr<T>(new T(*this));
    T& ref = *owned;
    services_.emplace(std::type_index(typeid(T)), &ref);
    serviceOrder_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- per-world instances (WorldInstance<T>): a component per slot, none once destroyed --
  Component* Instance(std::size_t slot) const { return slot < instances_.size() ? instances_[slot] : nullptr; }
  void SetInstance(std::size_t slot, Component* instance);
  // A new slot number, the same in every world.
  static std::size_t NewInstanceSlot();

  // Runs `fn` guarded: an escaping error is logged at error level with its message
  // (engine::Guard, which every callback of the frame goes through).
  static void Guarded(const char* where, const std::function<void()>& fn);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  // Lifecycle plumbing used by SceneObject and Component.
  void Register(const std::shared_ptr<Component>& component);
  // Called when an object leaves a template: its components join the frame's walks.
  void JoinFrameWalks(SceneObject& object);
  void AddToWalks(const std::shared_ptr<Component>& component);
  // Destroys every root (of the scene and the templates; survivors too unless kept).
  void DestroyRoots(bool keepSurvivors);
  void OnComponentAttached(Component& component);
  void OnActivationChanged(SceneObject& object, bool wasActive);
  void ActivateTree(SceneObject& object);
  void DeactivateTree(SceneObject& object);
  void Created(Component& c);
  void Enabled(Component& c);
  void Disabled(Component& c);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  // Marks a component destroyed; a registered instance leaves its slot.
  void MarkDestroyed(Component& component);
  void RunHooks(FramePhase phase);
  void CompactHooks();
  void CallAll(const std::vector<Component*>& walk, void (Component::*callback)(), const char* name);
  void StartNewComponents();
  void UnloadScene();
  void BuildScene(const std::string& name);
  // Without a placement the copy keeps the original's local placement under its parent.
  SceneObject* CopyInto(const SceneObject& original, SceneObject* parent, const Vec3* position, const Quat* rotation);
  std::shared_ptr<SceneObject> CopyTree(const SceneObject& original,
                                        std::unordered_map<const Object*, std::shared_ptr<Object>>& map);
  std::vector<std::shared_ptr<SceneObject>>* OwnerList(SceneObject& object);
  void CheckParent(const SceneObject& parent, const char* what) const;
  void CompactComponents();

  WorldStore store_;  // ends last: what runs at teardown may still read it
  ChangeFeed changes_;  // before the roots: destroying them forgets their entries
  Screen screen_;
  FrameProfile profile_;
  Clock clock_;
  RoutineScheduler routines_{clock_};
  std::vector<std::shared_ptr<SceneObject>> roots_;      // scene and survivors
  std::vector<std::shared_ptr<SceneObject>> templates_;  // template roots
  std::vector<std::shared_ptr<Component>> components_;  // the frame's walks; owns them
  // Subsequences of components_ (same order, same compaction): the components whose type
  // has the callback, and those with any frame callback that have not started yet.
  std::vector<Component*> physicsStepWalk_;
  std::vector<Component*> updateWalk_;
  std::vector<Component*> afterUpdateWalk_;
  std::vector<Component*> unstarted_;
  int componentWalks_ = 0;  // walks under way; compaction waits for them
  bool componentsUnsorted_ = false;
  bool componentsDestroyed_ = false;  // some wait in the walks for the next compaction
  int bulkRootDestruction_ = 0;
  std::vector<Handle<SceneObject>> pendingObjectDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::uint64_t sceneLoads_ = 0;
  std::uint64_t nextOrder_ = 0;
  int holdLifecycle_ = 0;
  bool inFrame_ = false;
  struct Hook {
    HookId id;
    std::string name;
    // Held by pointer so that hooks added during a walk never move a running one.
    std::unique_ptr<const std::function<void()>> fn;
  };
  std::array<std::vector<Hook>, kFramePhaseCount> hooks_;  // one list per phase
  int hookWalks_ = 0;
  bool hooksRemoved_ = false;  // a removed hook waits in its list for the walks to end
  HookTracer hookTracer_;
  HookId nextHook_ = 1;
  std::vector<Component*> instances_;  // by WorldInstance slot; cleared as they are destroyed
  std::unordered_map<std::type_index, void*> services_;  // look-up; serviceOrder_ owns
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> serviceOrder_;
};

}  // namespace engine

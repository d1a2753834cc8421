#pragma once
// A named, tagged, layered object in a scene, with ordered children and components.
// Objects are made by a World (CreateObject, Instantiate) and owned by their parent, or
// by the scene when they have none. Hold other objects through Handle<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class SceneObject final : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.NoticeWatchers(change::kLayer);
  }
  void SetLayerRecursively(int layer);

  // The object's own flag, and whether it and all its parents are active (a template
  // is never active in the hierarchy).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isTemplate() const;

  // Hierarchy. Children keep their order; SetParent appends as the last child.
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;
  std::vector<SceneObject*> children() const;
  // The children as held, for walks that must not copy the list.
  const std::vector<std::shared_ptr<SceneObject>>& childList() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject* ancestor) const;  // true for itself as well
  // A direct child by name, or a path of names separated by '/'.
  SceneObject* FindChild(std::string_view nameOrPath) const;
  // Any descendant by name, depth first.
  SceneObject* FindDescendant(std::string_view name) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->kinds_ = KindsOf<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = As<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = As<T>(*c)) out.push_back(t);
    return out;
  }
  // The component as a T, or nullptr; a kind's own base is told by its bit.
  template <class T>
  static T* As(Component& c) {
    if constexpr (constexpr ComponentKinds kind = OwnKindOf<T>(); kind != 0 && std::is_base_of_v<Component, T>)
      return (c.kinds() & kind) ? static_cast<T*>(&c) : nullptr;
    else
      return dynamic_cast<T*>(&c);
  }
  // Depth first, itself first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf_) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // Like GetComponentInChildren: an object under an inactive parent is inactive too.
    if (!includeInactive && !activeInHierarchy() && !isTemplate()) return out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::shared_ptr<Component> component);
  void Detach(Component* component);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool templateRoot_ = false;
  bool survivesLoad_ = false;
  bool destroying_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;  // the parent owns this object through children_
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

// Finding objects of the scene and the survivors by name, path and tag.
#include "engine/core/World.h"

#include <functional>

namespace engine {

// DestroyRoots leaves ended roots in roots_ until its pass is over, so a search made by a
// destruction callback has to skip them here. The result is a separate list, which later changes
// to roots_ do not touch.
std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

namespace {
// Depth first, a parent before its children. An inactive object hides its whole subtree.
SceneObject* FindIn(SceneObject& o, const std::function<bool(const SceneObject&)>& match) {
  if (!o.activeInHierarchy()) return nullptr;
  if (match(o)) return &o;
  for (auto* c : o.children())
    if (auto* f = FindIn(*c, match)) return f;
  return nullptr;
}
void FindAllIn(SceneObject& o, const std::function<bool(const SceneObject&)>& match, std::vector<SceneObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (match(o)) out.push_back(&o);
  for (auto* c : o.children()) FindAllIn(*c, match, out);
}
}  // namespace

SceneObject* World::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  // Only the first slash splits: "A/B/C" looks for active roots named "A" and hands "B/C" to
  // FindChild. Roots sharing a name are tried in turn until one yields an active object.
  if (slash != std::string_view::npos) {
    const auto first = nameOrPath.substr(0, slash);
    for (auto* r : Roots())
      if (r->name() == first && r->activeInHierarchy()) {
        auto* f = r->FindChild(nameOrPath.substr(slash + 1));
        if (f && f->activeInHierarchy()) return f;
      }
    return nullptr;
  }
  // Without a slash the name may match at any depth, not just a root.
  for (auto* r : Roots())
    if (auto* f = FindIn(*r, [&](const SceneObject& o) { return o.name() == nameOrPath; })) return f;
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (auto* r : Roots())
    if (auto* f = FindIn(*r, [&](const SceneObject& o) { return o.tag() == tag; })) return f;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto* r : Roots()) FindAllIn(*r, [&](const SceneObject& o) { return o.tag() == tag; }, out);
  return out;
}

}  // namespace engine

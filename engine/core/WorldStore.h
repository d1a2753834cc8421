#pragma once
// What a World keeps for the game beyond its scene: values that survive scene loads and
// end with the world, so that two worlds in one process never share them. Each value
// sits under a key (the address of whatever names it, usually a WorldStatic) and is made
// on first use. Values end newest first, after the world's objects and services.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class WorldStore {
 public:
  WorldStore() = default;
  ~WorldStore() { Clear(); }
  WorldStore(const WorldStore&) = delete;
  WorldStore& operator=(const WorldStore&) = delete;

  // The value under `key`, made by `make()` when there is none yet.
  template <class T, class Make>
  T& Get(const void* key, Make&& make) {
    if (T* found = Find<T>(key)) return *found;
    auto owned = std::make_shared<T>(std::forward<Make>(make)());
    T& ref = *owned;
    values_.emplace(key, &ref);
    order_.emplace_back(key, std::move(owned));
    return ref;
  }
  template <class T>
  T* Find(const void* key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void Clear() {
    // A value's destructor may still read the ones made before it.
    while (!order_.empty()) {
      auto last = std::move(order_.back());
      order_.pop_back();
      values_.erase(last.first);
      last.second.reset();
    }
  }

 private:
  std::unordered_map<const void*, void*> values_;  // look-up; order_ owns
  std::vector<std::pair<const void*, std::shared_ptr<void>>> order_;
};

}  // namespace engine

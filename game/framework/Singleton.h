#pragma once
// Base of scene components expected once per scene, reached through T::instance().
// Each T keeps its own static; the instance created most recently wins, without a check
// for an earlier one. The static is a weak handle, so once the registered instance is
// destroyed instance() gives nullptr.
//
//   class GoodsFac : public Singleton<GoodsFac> { ENGINE_COMPONENT(GoodsFac) ... };
//
// A deriving class that overrides OnCreate calls Singleton<T>::OnCreate() to register.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Velmora::Orvel::Scripts {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() { return _ins().get(); }

 protected:
  void OnCreate() override { _ins() = dynamic_cast<T*>(this); }

 private:
  // A function-local static: T is still incomplete where the base is instantiated.
  static engine::Handle<T>& _ins() {
    static engine::Handle<T> registered;
    return registered;
  }
};

}  // namespace Velmora::Orvel::Scripts

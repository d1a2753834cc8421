#pragma once
// What a component is, for the walks that ask it of many components each frame (is it a
// rigid body, a UI graphic, a pointer handler?), without a dynamic_cast per component. It
// is decided once where components are declared: a base class that is a kind derives
// from KindMark<its bit, itself>, and a component's kinds are read off its type when it
// is attached (AddComponent<T>) or copied (ENGINE_COMPONENT's Clone).
//
//   class RigidBody : public Component, public KindMark<kinds::kRigidBody, RigidBody> { ... };
//   if (c.kinds() & kinds::kRigidBody) ... static_cast<RigidBody&>(c) ...
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

using ComponentKinds = std::uint32_t;

// One bit per kind; the bases live in the modules named beside them.
namespace kinds {
inline constexpr ComponentKinds kRigidBody = 1u << 0;      // engine/physics RigidBody
inline constexpr ComponentKinds kCollider = 1u << 1;       // engine/physics Collider
inline constexpr ComponentKinds kUiGraphic = 1u << 2;      // engine/ui UiGraphic
inline constexpr ComponentKinds kRectTransform = 1u << 3;  // engine/ui RectTransform
inline constexpr ComponentKinds kRectMask = 1u << 4;       // engine/ui RectMask
inline constexpr ComponentKinds kCanvas = 1u << 5;         // engine/ui Canvas
inline constexpr ComponentKinds kPointerHandler = 1u << 6;  // engine/ui, any of PointerHandlers.h
inline constexpr int kBits = 7;
}  // namespace kinds

namespace detail {
template <ComponentKinds Kind>
struct KindBit {};
}  // namespace detail

// Derived by the base class `Self` that is the kind `Kind`.
template <ComponentKinds Kind, class Self>
struct KindMark : detail::KindBit<Kind> {
  using KindBase = Self;
  static constexpr ComponentKinds kKind = Kind;
};

// Every kind T is: the marks among its bases.
template <class T>
constexpr ComponentKinds KindsOf() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return ((std::is_base_of_v<detail::KindBit<(ComponentKinds{1} << I)>, T> ? (ComponentKinds{1} << I) : 0u) | ...);
  }(std::make_index_sequence<kinds::kBits>{});
}

// T's own kind when T is itself the marked base of one kind, else 0: a component of that
// kind is then a T, so a look-up for T may test the bit instead of casting.
template <class T>
constexpr ComponentKinds OwnKindOf() {
  if constexpr (requires { typename T::KindBase; })
    return std::is_same_v<typename T::KindBase, T> ? T::kKind : 0u;
  else
    return 0u;
}

}  // namespace engine

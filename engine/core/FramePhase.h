#pragma once
// The declared phases of a frame. Every engine module has its own phase, so the order in
// which modules run never depends on which of them was created first (a module made
// lazily by the first component that needs it still runs in its slot). The World runs
// the phases in the order of this enumeration; World.h shows where the component
// callbacks fall between them.
#include <cstddef>

namespace engine {

enum class FramePhase {
  Input,                 // engine/input reads its sources
  AppServices,           // services fed between frames (the kit's answers arrive here)
  PhysicsStep,           // per fixed step, after OnPhysicsStep: simulation, then contacts
  PhysicsInterpolation,  // once after the fixed steps: interpolated bodies to transforms
  UiEvents,              // engine/ui dispatches pointer events
  Navigation,            // engine/nav moves its agents by the frame time
  Tweens,                // engine/tween
  Animation,             // engine/anim: the animation pass with its hand-goal callbacks
  UiLayout,              // engine/ui builds the frame's draw list
  Draw,                  // engine/render draws the frame
  EndOfFrame,            // after deferred destruction
  // Scene events, outside the frame: after a scene's objects are gone, and after a
  // scene is built and its creation callbacks have run.
  SceneUnloaded,
  SceneLoaded,
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::SceneLoaded) + 1;

// The name the phase has in this enumeration.
const char* ToString(FramePhase phase);

// Earlier name of the phases.
using FrameStage = FramePhase;

}  // namespace engine

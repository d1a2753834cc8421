/*
 * Maps each phase to its enumerator's name as a string literal, so the returned pointer stays
 * valid for the whole run.
 */
#include "engine/core/FramePhase.h"

namespace engine {

const char* ToString(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::AppServices: return "AppServices";
    case FramePhase::PhysicsStep: return "PhysicsStep";
    case FramePhase::PhysicsInterpolation: return "PhysicsInterpolation";
    case FramePhase::UiEvents: return "UiEvents";
    case FramePhase::Navigation: return "Navigation";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Animation: return "Animation";
    case FramePhase::UiLayout: return "UiLayout";
    case FramePhase::Draw: return "Draw";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::SceneUnloaded: return "SceneUnloaded";
    case FramePhase::SceneLoaded: return "SceneLoaded";
  }
  // Reached only by a value outside the enumeration, such as a cast integer. Leaving out a default
  // case lets compilers warn when a new phase has no name here.
  return "?";
}

}  // namespace engine

#pragma once
// Internal to engine/nav: agents that get free. The crowd steers agents around each other
// by their circles, but the bodies they push (a cart in front of a shopper) can meet head
// on where the circles still pass, and then neither makes headway. An agent that has
// headed for its destination without getting anywhere for a while steps aside to its
// right and back a little for a moment, then heads on; two agents stuck face to face
// both step to their right and so pass each other. Stuck again, it tries its left.
#include <DetourCrowd.h>

#include "engine/nav/AgentRecord.h"

namespace engine::detail {

inline constexpr float kHeadwayDistance = 0.5f;  // moving this far counts as headway
inline constexpr double kBlockedSeconds = 1.0;   // without headway for this long: step aside
inline constexpr double kAsideSeconds = 0.8;     // the step aside lasts this long
inline constexpr float kAsideRight = 1.6f, kAsideBack = 0.6f;

// Called before each crowd update of a walking agent with a destination. True while the
// agent steps aside: its own destination waits (targetPending) until the step is over.
bool StepAside(dtCrowd& crowd, AgentRecord& a, double now);

}  // namespace engine::detail

#pragma once
// A department's sign over its shelf: the name in white with a dark outline on a board of
// the department's colour. The board turns to face the main camera (which keeps its
// rotation while it follows the player), so it reads like a label at any place in the
// store; without a camera it faces -z.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace store {

inline constexpr float kSignTextSize = 0.55f;  // world height of the text line

engine::SceneObject* ShelfSign(engine::World& world, engine::SceneObject& parent, const std::string& text,
                               engine::Color color, const engine::Vec3& localPosition);

// The board's width for a text: wide (CJK) characters take a line height, others about
// half, plus a margin.
float SignWidth(const std::string& text, float lineHeight);

}  // namespace store

/*
 * Assembles a sign from three layers: a coloured board on the sign object, with a rim and a
 * caption as children that inherit its rotation. The facing is taken once, when the sign is built.
 * The board's width comes from SignWidth, and the rim's size from the board's.
 */
#include "game/scene/ShelfSign.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace store {

// Estimates from UTF-8 bytes: "AB" at line height 0.55 gives (1.1 + 0.8) * 0.55 = 1.045.
// Continuation bytes add nothing, so a three-byte character counts once.
float SignWidth(const std::string& text, float lineHeight) {
  float ems = 0;
  for (unsigned char c : text) {
    if (c < 0x80)
      ems += 0.55f;
    else if (c >= 0xE0)
      ems += 1.0f;  // lead byte of a three- or four-byte character
  }
  return (ems + 0.8f) * lineHeight;
}

engine::SceneObject* ShelfSign(engine::World& world, engine::SceneObject& parent, const std::string& text,
                               engine::Color color, const engine::Vec3& localPosition) {
  auto* sign = world.CreateObject("Sign", &parent);
  sign->transform().SetLocalPosition(localPosition);
  engine::Quat facing = engine::LookRotation({0, 0, 1});
  if (auto* camera = engine::Camera::Main(world)) facing = camera->transform().rotation();
  // Sets the world rotation after parenting, so a turned shelf does not turn its sign.
  sign->transform().SetRotation(facing);

  auto* board = sign->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, color);
  board->size = {SignWidth(text, kSignTextSize), kSignTextSize * 1.6f, 0.05f};
  board->castShadows = false;
  // A pale rim behind the board, so that it stands out from shelves of its own colour.
  auto* rim = world.CreateObject("Rim", sign);
  // The rim spans z 0.015 to 0.045 and the board ends at 0.025, so only the rim's border shows
  // from the front.
  rim->transform().SetLocalPosition({0, 0, 0.03f});
  auto* rimMesh = rim->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color::FromBytes(250, 248, 240));
  rimMesh->size = board->size + engine::Vec3{0.12f, 0.12f, -0.02f};
  rimMesh->castShadows = false;

  auto* caption = world.CreateObject("Text", sign);
  caption->transform().SetLocalPosition({0, 0, -0.05f});  // the camera's side
  auto* label = caption->AddComponent<engine::TextLabel3D>();
  label->text = text;
  label->size = kSignTextSize;
  label->color = engine::Color::White();
  label->outlineWidth = 2;
  label->outlineColor = engine::Color::FromBytes(30, 30, 36);
  return sign;
}

}  // namespace store

#include "game/ui/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/UiModal.h"

engine::SceneObject* UiFactory::Element(const std::string& name, engine::SceneObject* parent) {
  // A child is made in its parent's world, which need not be the current one; without a parent the
  // object goes into the current world.
  auto& world = parent ? parent->world() : engine::World::Current();
  auto* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object;
}

engine::SceneObject* UiFactory::Placed(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                       engine::Vec2 size, engine::Vec2 position) {
  auto* object = Element(name, parent);
  // Element has just added the RectTransform, so the lookup needs no null check.
  object->GetComponent<engine::RectTransform>()->Place(anchor, size, position);
  return object;
}

engine::Image* UiFactory::AddImage(engine::SceneObject* object, engine::UiColor color, bool catchesPointer) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

engine::Image* UiFactory::AddDim(engine::SceneObject* object) {
  object->AddComponent<engine::UiModal>();
  return AddImage(object, Dim());
}

engine::TextLabel* UiFactory::AddLabel(engine::SceneObject* object, const std::string& text, float fontSize,
                                       engine::UiColor color, engine::UiHorizontalAlign h, engine::UiVerticalAlign v) {
  auto* label = object->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->horizontalAlign = h;
  label->verticalAlign = v;
  label->raycastTarget = false;
  return label;
}

engine::Button* UiFactory::MakeButton(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                      engine::Vec2 size, engine::Vec2 position, const std::string& caption,
                                      engine::UiColor fill, engine::UiColor textColor, float fontSize) {
  auto* object = Placed(name, parent, anchor, size, position);
  // The image keeps the default catchesPointer = true; the label below does not catch, so this
  // image is what the pointer hits.
  AddImage(object, fill);
  auto* button = object->AddComponent<engine::Button>();
  AddLabel(Element("Text", object), caption, fontSize, textColor);
  return button;
}

engine::TextLabel* UiFactory::Caption(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                                      engine::Vec2 size, engine::Vec2 position, const std::string& text,
                                      float fontSize, engine::UiColor color, engine::UiHorizontalAlign h) {
  return AddLabel(Placed(name, parent, anchor, size, position), text, fontSize, color, h);
}

engine::SceneObject* UiFactory::ModalCard(engine::SceneObject* panel, engine::Vec2 size, const std::string& title) {
  constexpr float kLift = 40;
  AddDim(panel);
  auto* card = Placed("Card", panel, {0.5f, 0.5f}, size, {0, kLift});
  AddImage(card, Card());
  Caption(card, "Title", {0.5f, 1}, {size.x, 80}, {0, -55}, title, 44, Ink());
  return card;
}

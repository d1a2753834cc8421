/*
 * Builds plain UI pieces as scene objects, each helper adding to what a simpler one made: a
 * stretched element is the base, a placed one gives it a fixed size, and a button adds a fill, a
 * click component and a caption. Nothing is kept between calls, so a caller that wants to change a
 * piece later has to hold the returned pointer.
 */
#include "game/ui/kit/KitWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kit {

engine::SceneObject* KitWidgets::Element(const std::string& name, engine::SceneObject* parent) {
  // A child has to live in its parent's world; the current world is used only when there is no
  // parent to ask.
  auto& world = parent ? parent->world() : engine::World::Current();
  auto* object = world.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object;
}

engine::SceneObject* KitWidgets::Placed(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                        engine::Vec2 size, engine::Vec2 position) {
  auto* object = Element(name, parent);
  // Element has already added the RectTransform, so this lookup finds it, and the fixed placement
  // takes over from the stretch.
  object->GetComponent<engine::RectTransform>()->Place(anchor, size, position);
  return object;
}

void KitWidgets::Fill(engine::SceneObject* object, engine::UiColor color, bool catchesPointer) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = catchesPointer;
}

engine::TextLabel* KitWidgets::Label(engine::SceneObject* object, const std::string& text, float fontSize,
                                     engine::UiColor color) {
  auto* label = object->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->horizontalAlign = engine::UiHorizontalAlign::Center;
  label->verticalAlign = engine::UiVerticalAlign::Middle;
  label->raycastTarget = false;  // a click on a caption is its button's
  return label;
}

engine::Button* KitWidgets::MakeButton(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                                       engine::Vec2 size, engine::Vec2 position, const std::string& caption,
                                       engine::UiColor fill) {
  auto* object = Placed(name, parent, anchor, size, position);
  // The fill keeps its default of catching the pointer. The caption lets clicks through, so this
  // image is what makes the whole button area clickable.
  Fill(object, fill);
  auto* button = object->AddComponent<engine::Button>();
  // The caption gets a child element of its own, stretched over the button, so its centred text
  // follows the button's size.
  Label(Element("Text", object), caption, 30, {1, 1, 1, 1});
  return button;
}

}  // namespace kit

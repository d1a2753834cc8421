#pragma once
// Builds small UI hierarchies for the tests: a canvas whose reference matches the screen
// at the given scale, and elements placed in canvas units.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

struct UiTestScene {
  engine::World world;
  engine::UiSystem& ui = world.Service<engine::UiSystem>();

  // A 1080x1920 reference canvas on a screen `scale` times that size.
  engine::SceneObject* MakeCanvas(float scale = 1, int sortingOrder = 0) {
    ui.SetScreenSize(1080 * scale, 1920 * scale);
    auto* o = world.CreateObject("Canvas");
    auto* c = o->AddComponent<engine::Canvas>();
    c->referenceWidth = 1080;
    c->referenceHeight = 1920;
    c->sortingOrder = sortingOrder;
    return o;
  }

  // An element with its bottom-left corner at (x, y) of its parent's bottom-left corner.
  engine::SceneObject* MakeBox(const std::string& name, engine::SceneObject* parent, float x, float y, float w,
                               float h, bool image = true) {
    auto* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->Place({0, 0}, {w, h}, {x, y}, {0, 0});
    if (image) o->AddComponent<engine::Image>();
    return o;
  }
};

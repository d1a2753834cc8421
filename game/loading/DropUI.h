#pragma once
// A stand-alone draggable UI element: a drag makes a copy of TargerObject in the scene
// that hovers 3 units above whatever surface is under the pointer, with a guide line
// down to it, and falls under gravity when the drag ends. Rays go from the main camera
// through the platform's pointer position; a surface tagged "NoRay" is not hovered over.
// Its template is expected to carry a line renderer, a collider that starts disabled and
// a rigid body whose gravity starts off.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerHandlers.h"

class DropUI : public engine::Component,
               public engine::BeginDragHandler,
               public engine::DragHandler,
               public engine::EndDragHandler {
  ENGINE_COMPONENT(DropUI)
 public:
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  engine::SceneObject* tempObject() const { return TempObject.get(); }

  engine::Handle<engine::SceneObject> TargerObject;  // what a drag makes

 private:
  bool PointerRay(engine::Ray& out);

  engine::Handle<engine::SceneObject> Car;  // read by nothing
  engine::Ray ray;
  std::optional<engine::RaycastHit> hitInfo;
  engine::Handle<engine::SceneObject> TempObject;  // the copy of the current or last drag
  engine::Handle<engine::LineRenderer> line;
};

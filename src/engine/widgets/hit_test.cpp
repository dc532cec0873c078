#include "engine/widgets/hit_test.h"

#include "engine/graphics/draw_order.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/cast_memo.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"

namespace ember {
namespace {

Node* FrontmostIn(Node& node, const Canvas& canvas, Vec2 world) {
  bool catches = false;
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    if (const Widget* widget = CastMemo<Widget>::Cast(behaviour.get())) {
      if (!widget->IsRunning()) continue;
      if (!widget->AdmitsPointer(world)) return nullptr;
      catches |= widget->CatchesPointer();
    } else if (const Canvas* inner = CastMemo<Canvas>::Cast(behaviour.get()); inner && inner != &canvas) {
      if (inner->overridesSorting || !inner->IsRunning() || !inner->takesPointer) return nullptr;
    }
  }
  for (int index = node.ChildCount() - 1; index >= 0; --index) {
    Node& child = node.Child(index);
    if (Node* hit = child.IsActive() ? FrontmostIn(child, canvas, world) : nullptr) return hit;
  }
  return catches && Covers(node, world) ? &node : nullptr;
}

bool TakesPointer(const Canvas& canvas) {
  if (!canvas.takesPointer || !canvas.SortsItself() || !canvas.Root().IsRunning()) return false;
  for (const Node* node = canvas.GetNode().Parent(); node; node = node->Parent()) {
    const CanvasGroup* group = node->Get<CanvasGroup>();
    if (group && group->IsRunning() && !group->blocksPointer) return false;
  }
  return true;
}

}  // namespace

Node* InterfaceAt(Vec2 screen) {
  Node* frontmost = nullptr;
  DrawOrder frontOrder;
  for (const Canvas* canvas : Canvas::All()) {
    if (!TakesPointer(*canvas)) continue;
    Node* hit = FrontmostIn(canvas->GetNode(), *canvas, canvas->ScreenToWorld(screen));
    if (!hit) continue;
    if (DrawOrder order = DrawOrder::Of(*canvas); !frontmost || order > frontOrder) {
      frontmost = hit;
      frontOrder = std::move(order);
    }
  }
  return frontmost;
}

Node* PointerTargetAt(Vec2 screen) {
  if (Node* hit = InterfaceAt(screen)) return hit;
  return WorldTargetAt(screen);
}

Node* WorldTargetAt(Vec2 screen) {
  const OrthoCamera* camera = OrthoCamera::Main();
  if (!camera) return nullptr;
  for (const HitShape* shape : PickAll(camera->ScreenToWorld(screen))) {
    if (camera->Sees(shape->GetNode().layer)) return &shape->GetNode();
  }
  return nullptr;
}

}  // namespace ember

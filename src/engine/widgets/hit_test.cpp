/*
 * Finds the node that a pointer at a screen point would reach. `InterfaceAt` converts the point
 * for each canvas that takes pointers, walks down that canvas's tree and keeps the hit whose
 * canvas is foremost in draw order. `PointerTargetAt` turns to hit shapes in the world only when
 * no interface is hit. The walk passes a chain of `PointInNode` from parent to child; each lives
 * on the stack of its caller, so none may be kept after the walk.
 */
#include "engine/widgets/hit_test.h"

#include <bit>
#include <cstdint>

#include "engine/graphics/draw_order.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/cast_memo.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"

namespace ember {
namespace {

/// A point of the world in the space of a node on the way down a canvas, found from its parent's the first time it is
/// asked for, which gives what `Node::ToLocal` gives without a walk up to the root for each node that is looked at.
class PointInNode final {
 public:
  PointInNode(const Node& node, Vec2 world, PointInNode* parent) : _node(node), _world(world), _parent(parent) {}

  /// Where `ToLocal` takes the point of the world at depth `z`.
  Vec3 At(float z) {
    // Compares bits rather than values, so 0 and -0 count as different depths and a NaN matches
    // itself.
    if (_isKnown && std::bit_cast<std::uint32_t>(z) == std::bit_cast<std::uint32_t>(_z)) return _local;
    _local = _parent ? _node.FromParentSpace(_parent->At(z)) : _node.ToLocal({_world, z});
    _z = z;
    _isKnown = true;
    return _local;
  }

  Vec2 World() const { return _world; }

 private:
  const Node& _node;
  Vec2 _world;
  PointInNode* _parent;
  bool _isKnown = false;
  float _z = 0;
  Vec3 _local{0};
};

Node* FrontmostIn(Node& node, const Canvas& canvas, PointInNode& point) {
  const Vec2 world = point.World();
  bool catches = false;
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    if (const Widget* widget = CastMemo<Widget>::Cast(behaviour.get())) {
      if (!widget->IsRunning()) continue;
      // One widget that refuses the point rules out the node and everything below it, even if
      // another widget on the node would catch.
      if (!widget->AdmitsPointer(world)) return nullptr;
      catches |= widget->CatchesPointer();
    } else if (const Canvas* inner = CastMemo<Canvas>::Cast(behaviour.get()); inner && inner != &canvas) {
      // A nested canvas with its own sorting is left out here, since `InterfaceAt` must rank it by
      // its own draw order.
      if (inner->overridesSorting || !inner->IsRunning() || !inner->takesPointer) return nullptr;
    }
  }
  // Children are tried last to first and before the node itself, the reverse of an order in which
  // later siblings cover earlier ones and children cover their parent.
  for (int index = node.ChildCount() - 1; index >= 0; --index) {
    Node& child = node.Child(index);
    if (!child.IsActive()) continue;
    PointInNode inChild(child, world, &point);
    if (Node* hit = FrontmostIn(child, canvas, inChild)) return hit;
  }
  return catches && CoversLocal(node, point.At(node.Position().z)) ? &node : nullptr;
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
    PointInNode point(canvas->GetNode(), canvas->ScreenToWorld(screen), nullptr);
    Node* hit = FrontmostIn(canvas->GetNode(), *canvas, point);
    if (!hit) continue;
    // On equal order the canvas found first keeps the hit.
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

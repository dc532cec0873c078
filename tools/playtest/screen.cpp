#include "playtest/screen.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/input/pointer.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/text_block.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/hit_test.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember::playtest {
namespace {

[[noreturn]] void Fail(const Node& node, std::string_view problem) {
  throw std::runtime_error(fmt::format("{} {}", node.Path(), problem));
}

const OrthoCamera& CameraOf(const Node& node) {
  for (const OrthoCamera* camera : OrthoCamera::All()) {
    if (!camera->isOffscreen && camera->Sees(node.layer)) return *camera;
  }
  Fail(node, "is seen by no camera");
}

/// A finger that hits a part of the node reaches it, and so does one that hits the control of which it is a part.
bool Reaches(const Node& hit, const Node& node) {
  if (hit.IsInside(node)) return true;
  const PressHandler* handler = hit.GetInParents<PressHandler>();
  return handler && handler == node.GetInParents<PressHandler>();
}

/// Null for a node without a label that is shown.
const TextBlock* LabelOf(const Node& node) {
  for (const auto& behaviour : node.Behaviours()) {
    const auto* label = dynamic_cast<const TextBlock*>(behaviour.get());
    if (label && behaviour->IsRunning()) return label;
  }
  return nullptr;
}

const TextBlock* FirstLabelIn(const Node& node) {
  const TextBlock* label = LabelOf(node);
  for (int index = 0; !label && index < node.ChildCount(); ++index) label = FirstLabelIn(node.Child(index));
  return label;
}

Vec2 CheckedTouchPoint(const Node& node, bool passesInterface) {
  const Vec2 point = ScreenCenter(node);
  if (!Rect{{0, 0}, Vec2(CurrentPlatform().GetDisplay().Size())}.Contains(point)) Fail(node, "is off the screen");

  // A thing of the world takes touches only through a hit shape, and a part of the interface only where a finger that
  // lands on it reaches it or the control that it belongs to. For a thing that takes the touches landing on the
  // interface, only a shape of the world can be in its way.
  const bool isInterface = Canvas::RootOf(node) != nullptr;
  if (!isInterface && !node.GetInChildren<HitShape>()) Fail(node, "has no touch area");
  const Node* hit = passesInterface ? WorldTargetAt(point) : PointerTargetAt(point);
  if (!hit) Fail(node, "lets the finger through");
  if (Reaches(*hit, node)) return point;
  // A part with no touch area of its own lets the finger land on what holds it, and presses nothing of it.
  if (node.IsInside(*hit)) Fail(node, "has no touch area: the finger lands on " + hit->Path());
  Fail(node, "is covered by " + hit->Path());
}

}  // namespace

Node& ActiveNode(std::string_view name) {
  Node* node = Scenes().FindNode(name);
  if (!node) throw std::runtime_error(fmt::format("no active node is called {}", name));
  return *node;
}

Vec2 ScreenCenter(const Node& node) {
  if (Canvas::RootOf(node)) return ScreenRectOf(node).Center();
  const HitShape* shape = node.GetInChildren<HitShape>();
  const Vec3 world = shape ? shape->GetNode().ToWorld(Vec3(shape->offset, 0)) : node.Position();
  return CameraOf(node).WorldToScreen(Vec2(world));
}

Vec2 TouchPoint(const Node& node) { return CheckedTouchPoint(node, false); }

Vec2 TouchPointThroughInterface(const Node& node) { return CheckedTouchPoint(node, true); }

bool InSight(const Node& node) {
  const Vec2 point = ScreenCenter(node);
  if (!Rect{{0, 0}, Vec2(CurrentPlatform().GetDisplay().Size())}.Contains(point)) return false;
  const Node* hit = PointerTargetAt(point);
  return !hit || node.IsInside(*hit) || Reaches(*hit, node);
}

std::optional<std::string> OwnText(const Node& node) {
  const TextBlock* label = LabelOf(node);
  return label ? std::optional(label->PlainText()) : std::nullopt;
}

std::string ShownText(const Node& node) {
  const TextBlock* label = FirstLabelIn(node);
  if (!label) Fail(node, "shows no text");
  return label->PlainText();
}

}  // namespace ember::playtest

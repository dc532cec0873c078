/*
 * Stores each node's place relative to its parent and works out world matrices and rectangles only
 * when they are asked for. Setters go through Change, which marks the node and all below it as
 * stale; WorldMatrix and LocalRect then call Refresh, which brings the parent up to date first. A
 * node that is up to date therefore has ancestors that are too. Rotation, WorldScale and ToLocal
 * walk up the parents afresh each time.
 */
#include "engine/scene/transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/scene/node.h"

namespace ember {
namespace {

Vec3 DivideOr(Vec3 value, Vec3 divisor, Vec3 fallback) {
  // Most nodes are not scaled, and a division by one is exact.
  if (divisor == Vec3(1)) return value;
  // With a zero fallback, (6, 4, 2) by (2, 0, 1) gives (3, 0, 2).
  for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? fallback[axis] : value[axis] / divisor[axis];
  return value;
}

/// Whether adding a zero of either sign leaves `value` as it is: true of every finite number but -0.
bool AbsorbsZeros(float value) {
  return std::isfinite(value) && std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(-0.0f);
}

/// `point` turned back by `rotation`. Most nodes are not turned, and for them the quaternion arithmetic adds only
/// zeros to the point, so it is skipped wherever those zeros cannot change a bit of the answer.
Vec3 TurnBack(Quat rotation, Vec3 point) {
  const bool isUnturned = rotation.w == 1 && rotation.x == 0 && rotation.y == 0 && rotation.z == 0;
  if (isUnturned && AbsorbsZeros(point.x) && AbsorbsZeros(point.y) && AbsorbsZeros(point.z)) return point;
  return glm::conjugate(rotation) * point;
}

}  // namespace

template <class T>
void Transform::Change(T& field, const T& value) {
  // An equal value leaves the cached results of the whole subtree in use.
  if (field == value) return;
  field = value;
  Invalidate();
}

Vec3 Transform::LocalPosition() const { return _place.position + Vec3(AnchorPoint(), 0); }

// The stored position is counted from the anchor point: with that at (50, 0), a local (60, 0, 0)
// is stored as (10, 0, 0).
void Transform::SetLocalPosition(Vec3 position) { Change(_place.position, position - Vec3(AnchorPoint(), 0)); }

void Transform::SetLocalRotation(Quat rotation) { Change(_place.rotation, rotation); }
void Transform::SetLocalScale(Vec3 scale) { Change(_place.scale, scale); }
void Transform::SetAnchoredPosition(Vec2 position) { Change(_place.position, Vec3(position, _place.position.z)); }
void Transform::SetAnchors(Rect anchors) { Change(_place.anchors, anchors); }
void Transform::SetPivot(Vec2 pivot) { Change(_place.pivot, pivot); }
void Transform::SetSizeDelta(Vec2 sizeDelta) { Change(_place.sizeDelta, sizeDelta); }
// The inverse of Refresh, which adds sizeDelta to the size of the anchor area: a width of 80 in an
// area of 100 stores -20.
void Transform::SetSize(Vec2 size) { SetSizeDelta(size - AnchorArea().Size()); }

void Transform::SetPosition(Vec3 position) {
  const Transform* parent = ParentTransform();
  if (!parent) return SetLocalPosition(position);
  Vec3 local = parent->ToLocal(position);
  const Vec3 parentScale = parent->WorldScale();
  for (int axis = 0; axis < 3; ++axis) {
    // Under a parent flattened on this axis, all local values give the same world place, so the
    // node keeps the one it has.
    if (parentScale[axis] == 0) local[axis] = LocalPosition()[axis];
  }
  SetLocalPosition(local);
}

Quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * _place.rotation : _place.rotation;
}

void Transform::SetRotation(Quat rotation) {
  const Transform* parent = ParentTransform();
  // The conjugate undoes the parent's turn only while rotations have unit length.
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::WorldScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldScale() * _place.scale : _place.scale;
}

const Mat4& Transform::WorldMatrix() const {
  if (_isStale) Refresh();
  return _worldMatrix;
}

const Rect& Transform::LocalRect() const {
  if (_isStale) Refresh();
  return _rect;
}

Vec3 Transform::ToLocal(Vec3 world) const {
  const Transform* parent = ParentTransform();
  return FromParentSpace(parent ? parent->ToLocal(world) : world);
}

Vec3 Transform::FromParentSpace(Vec3 inParent) const {
  return DivideOr(TurnBack(_place.rotation, inParent - LocalPosition()), _place.scale, Vec3(0));
}

void Transform::CopyPlace(const Transform& other) {
  _place = other._place;
  Invalidate();
}

// Needs the new parent to be set already. The rectangle's size is not restored: the anchor area
// follows the new parent, while sizeDelta stays.
void Transform::RestoreWorldPlace(Vec3 position, Quat rotation, Vec3 scale) {
  const Transform* parent = ParentTransform();
  SetPosition(position);
  SetRotation(rotation);
  SetLocalScale(parent ? DivideOr(scale, parent->WorldScale(), _place.scale) : scale);
}

void Transform::Invalidate() {
  // A stale node has only stale nodes below it, so the walk can end here.
  if (_isStale) return;
  _isStale = true;
  for (const std::unique_ptr<Node>& child : static_cast<Node*>(this)->_children) child->Invalidate();
}

const Transform* Transform::ParentTransform() const { return static_cast<const Node*>(this)->Parent(); }

Rect Transform::AnchorArea() const {
  const Transform* parent = ParentTransform();
  if (!parent) return {};
  const Rect& outer = parent->LocalRect();
  return {outer.At(_place.anchors.min), outer.At(_place.anchors.max)};
}

// Answers for a stale node without refreshing it, though its parent may be refreshed on the way.
Vec2 Transform::AnchorPoint() const { return _isStale ? AnchorArea().At(_place.pivot) : _anchorPoint; }

void Transform::Refresh() const {
  const Rect area = AnchorArea();
  const Vec2 size = area.Size() + _place.sizeDelta;
  // A size of 80 with a pivot of 0.25 runs from -20 to 60, which puts the pivot at the origin.
  _rect = {-size * _place.pivot, size * (1.0f - _place.pivot)};
  _anchorPoint = area.At(_place.pivot);

  Mat4 local = glm::mat4_cast(_place.rotation);
  // Scaling the columns applies the scale before the rotation.
  for (int axis = 0; axis < 3; ++axis) local[axis] *= _place.scale[axis];
  local[3] = Vec4(_place.position + Vec3(_anchorPoint, 0), 1);
  const Transform* parent = ParentTransform();
  _worldMatrix = parent ? parent->WorldMatrix() * local : local;
  _isStale = false;
}

}  // namespace ember

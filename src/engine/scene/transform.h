/// The place of a node: a position, rotation and scale inside its parent, and a rectangle for the interface.
///
/// The rectangle stretches between two anchors, given as shares of the parent's rectangle, plus `SizeDelta`. Its pivot
/// is the node's origin and lies `AnchoredPosition` away from the anchors. Outside the interface nobody has a size, so
/// the anchored and the local position are the same.
#pragma once

#include "engine/core/math.h"

namespace ember {

class Transform {
 public:
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const { return _place.rotation; }
  void SetLocalRotation(Quat rotation);
  /// The turn about z, from 0 up to 360.
  float LocalAngle() const { return ToEuler(_place.rotation).z; }
  void SetLocalAngle(float degrees) { SetLocalRotation(FromEuler({0, 0, degrees})); }
  Vec3 LocalScale() const { return _place.scale; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  /// In the world. Along an axis that a parent scales to zero, setting the position changes nothing.
  Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  /// The product of the scales up to the root.
  Vec3 WorldScale() const;
  const Mat4& WorldMatrix() const;

  Vec3 ToWorld(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
  /// Gives 0 along an axis that is scaled to zero.
  Vec3 ToLocal(Vec3 world) const;
  /// The last step of `ToLocal`: the same point from what the parent's `ToLocal` gave for it.
  Vec3 FromParentSpace(Vec3 inParent) const;

  Vec2 AnchoredPosition() const { return Vec2(_place.position); }
  void SetAnchoredPosition(Vec2 position);
  const Rect& Anchors() const { return _place.anchors; }
  void SetAnchors(Rect anchors);
  Vec2 Pivot() const { return _place.pivot; }
  void SetPivot(Vec2 pivot);
  Vec2 SizeDelta() const { return _place.sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  Vec2 Size() const { return LocalRect().Size(); }
  /// Sets `SizeDelta` so that the rectangle has this size with its present anchors.
  void SetSize(Vec2 size);
  /// The rectangle in the node's own space.
  const Rect& LocalRect() const;

 protected:
  Transform() = default;
  ~Transform() = default;

  void CopyPlace(const Transform& other);
  /// Keeps the world position, rotation and scale as far as the new parent's scale allows.
  void RestoreWorldPlace(Vec3 position, Quat rotation, Vec3 scale);
  void Invalidate();

 private:
  struct Place {
    /// x and y are relative to the anchors.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    Rect anchors{{0.5f, 0.5f}, {0.5f, 0.5f}};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{0, 0};
  };

  template <class T>
  void Change(T& field, const T& value);
  const Transform* ParentTransform() const;
  /// The part of the parent's rectangle between the anchors.
  Rect AnchorArea() const;
  /// Where the pivot lies in the parent's space, leaving out the anchored position.
  Vec2 AnchorPoint() const;
  void Refresh() const;

  Place _place;
  mutable Mat4 _worldMatrix{1};
  mutable Rect _rect;
  /// Kept by `Refresh`, since the local position is asked for in every step of a walk from the world down to a node,
  /// and the parent's rectangle that it comes from cannot change while this transform is fresh.
  mutable Vec2 _anchorPoint{0};
  /// A stale transform has only stale descendants.
  mutable bool _isStale = true;
};

}  // namespace ember

/// The behaviours that make up a picture. They are drawn while they are running; draw_order.h says in which order.
#pragma once

#include <optional>

#include "engine/graphics/sorting_layer.h"
#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera;
class Painter;

/// The base of the behaviours that have a say in what is drawn when.
class PicturePart : public Behaviour {
 public:
  enum class Role { Drawable, Group, Mask, Body };

  Role GetRole() const { return _role; }

 protected:
  explicit PicturePart(Role role) : _role(role) { MarkAsPicturePart(); }

 private:
  Role _role;
};

/// Who shows a drawable.
struct Stage {
  /// Drawn above all cameras, with the screen's pixels as its world.
  bool isOverlay = false;
  /// Otherwise drawn by this camera alone or, without one, by every camera that sees its node's layer.
  const OrthoCamera* camera = nullptr;

  bool operator==(const Stage&) const = default;
};

/// Whether a drawable heeds the sprite masks around it.
enum class Masking { None, VisibleInsideMask, VisibleOutsideMask };

class Drawable : public PicturePart {
 public:
  SortingLayer sortingLayer;
  int sortingOrder = 0;
  Masking masking = Masking::None;

  /// Called for each picture, and never without a screen: it must not change the game.
  virtual void Draw(Painter& painter) const = 0;

  /// A box in the world outside which it draws nothing. Without one it is always asked to draw.
  virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }

  /// A canvas answers with the stage for itself and all drawables below its node.
  virtual std::optional<Stage> OwnStage() const { return std::nullopt; }

  /// Stores "sortingLayer", "sortingOrder" and "masking".
  void Describe(Fields& fields) override;

 protected:
  Drawable() : PicturePart(Role::Drawable) {}
};

/// Has everything at and below its node drawn together, as one thing in this layer and order.
class SortingGroup final : public PicturePart {
 public:
  SortingGroup() : PicturePart(Role::Group) {}

  SortingLayer sortingLayer;
  int sortingOrder = 0;

  void Describe(Fields& fields) override;
};

/// Something that stands in front of or behind others of its kind, with all that is drawn at and below its node.
class SortedBody : public PicturePart {
 public:
  /// From 1 for the one furthest back.
  virtual int DepthRank() const = 0;

 protected:
  SortedBody() : PicturePart(Role::Body) {}
};

/// The upright box around a rectangle after a transform.
Rect TransformedBounds(const Mat4& transform, const Rect& area);

}  // namespace ember

/// Small behaviours that templates use to order and place what is on a canvas.
#pragma once

#include "engine/graphics/sorting_layer.h"
#include "engine/widgets/layout/layout_controller.h"

namespace ember {

/// Puts the canvas of its node into a sorting layer whenever it is enabled.
class CanvasSetLayer final : public Behaviour {
 public:
  SortingLayer sortingLayerName;

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
};

/// The place of a live event's button among the others of its panel, which a `SortingLayoutController` keeps in order.
class SortingLayoutComponent final : public Behaviour {
 public:
  int Layer = 0;

  void Describe(Fields& fields) override;
};

/// Keeps its children ordered by falling `Layer`, so the lowest is drawn in front. It notices a change of their number.
class SortingLayoutController final : public Behaviour {
 public:
  void SortChildren();

 private:
  void OnStart() override { SortChildren(); }
  void OnUpdate() override;

  int _count = 0;
};

/// Anchors a panel to the part of the screen that nothing covers, once.
class SetCanvasBounds final : public Behaviour {
 public:
  Ref<Node> panel;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

/// Shrinks a rectangle that has outgrown a size.
class RectSizeLimiter final : public LayoutController {
 public:
  /// Its own node, unless one is named.
  Ref<Node> rectTransform;
  /// 0 sets no limit on that axis.
  Vec2 maxSize{0, 0};

  void ArrangeSelf(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override { digest.Add(maxSize, Limited().Size()); }
  void Describe(Fields& fields) override;

 private:
  Node& Limited() const { return rectTransform ? *rectTransform : GetNode(); }
};

}  // namespace ember

/// Lets the player drag content that is larger than its parent's rectangle. The content glides on when it is let go,
/// gives way like rubber at its ends, and follows the mouse wheel. A `UiClip` on that parent hides the rest; disabling
/// the view holds the content still.
#pragma once

#include "engine/input/pointer.h"
#include "engine/widgets/widget.h"

namespace ember {

class UiScrollView final : public Widget, public DragHandler, public PinchHandler {
 public:
  /// Content that is smaller than the view rests where its pivot says.
  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  /// Optional: anchored over the share of its parent that stands for what is seen, and inactive when all is.
  Ref<Node> thumb;

  /// (0, 0) shows the content's upper left corner, (1, 1) its lower right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  bool CatchesPointer() const override { return true; }
  void OnDragPossible(const PointerEvent&) override { _velocity = {0, 0}; }
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;
  void OnPinch(float spread) override;
  void Describe(Fields& fields) override;

 private:
  enum class Motion { Resting, Dragged, Gliding };

  void OnDisable() override { Stop(); }
  void OnLateUpdate() override;

  bool HasContent() const { return content && content->Parent(); }
  const Node& Viewport() const { return *content->Parent(); }
  /// The anchored positions at which the content leaves no gap. Along an axis that does not scroll, the present one.
  Rect Travel() const;
  void Glide();
  void Stop();
  void ShowThumb();

  Motion _motion = Motion::Resting;
  Vec2 _velocity{0, 0};
  /// From the finger to the content, and where the content was in the last tick of the drag.
  Vec2 _grip{0, 0};
  Vec2 _lastPosition{0, 0};
};

}  // namespace ember

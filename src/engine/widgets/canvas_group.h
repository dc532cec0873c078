/// Widgets that act on all that is below their node: fading, blocking and cutting.
#pragma once

#include "engine/widgets/widget.h"

namespace ember {

/// Acts on its own node too. Fading it out does not stop it from catching fingers.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;
  /// False makes its controls ignore fingers, though they still catch them.
  bool interactable = true;
  /// False lets fingers through to whatever is behind.
  bool blocksPointer = true;

  void Restyle(UiLook& look) const override { look.alpha *= Clamp01(alpha); }
  bool AdmitsPointer(Vec2) const override { return blocksPointer; }
  void Describe(Fields& fields) override;
};

/// Cuts its children to its node's rectangle, for the eye and for fingers.
class UiClip final : public Widget {
 public:
  void BeginChildren(Painter& painter) const override;
  void EndChildren(Painter& painter, const UiLook& look) const override;
  bool AdmitsPointer(Vec2 world) const override { return Covers(GetNode(), world); }
};

}  // namespace ember

/// Bends the label on its node along a curve: the curve gives the rise of the baseline over the text's width, and the
/// letters lean with its slope. Changes to the curve or its scale show at the next picture.
#pragma once

#include "engine/animation/key_curve.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiText;

class CurveText final : public Behaviour {
 public:
  CurveText();

  /// The rise, in font-size units, at each share of the width.
  KeyCurve VertexCurve;
  float AngleMultiplier = 1;
  float SpeedMultiplier = 1;
  float CurveScale = 1;

  /// The rise at a share of the text's width, as it is drawn.
  float RiseAt(float share) const { return VertexCurve.At(share) * CurveScale; }

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  Ref<UiText> _text;
};

}  // namespace ember

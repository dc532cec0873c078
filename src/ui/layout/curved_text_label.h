/// A label whose baseline follows a curve. The longer the text, the higher the curve.
#pragma once

#include "engine/animation/key_curve.h"
#include "engine/widgets/ui_text.h"

namespace ember {

class CurvedTextLabel final : public UiText {
 public:
  CurvedTextLabel();

  bool enableVertexWarping = true;
  KeyCurve vertexCurve = KeyCurve::Constant(0);
  float scaleMultiplierPerCharacter = 1;

  void Describe(Fields& fields) override;
};

}  // namespace ember

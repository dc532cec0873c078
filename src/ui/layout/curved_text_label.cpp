/*
 * Bends a label's baseline by the curve's height times the scale and the number of characters: 0.5
 * at scale 2 with 10 characters gives 10.
 */
#include "ui/layout/curved_text_label.h"

namespace ember {

CurvedTextLabel::CurvedTextLabel() {
  // Captures the label itself, so later changes to its fields count, and the label must stay at
  // its address.
  baselineCurve = [this](float share) {
    return enableVertexWarping
               ? vertexCurve.At(share) * scaleMultiplierPerCharacter * static_cast<float>(CharacterCount())
               : 0;
  };
}

void CurvedTextLabel::Describe(Fields& fields) {
  UiText::Describe(fields);
  fields("enableVertexWarping", enableVertexWarping);
  fields("vertexCurve", vertexCurve);
  fields("scaleMultiplierPerCharacter", scaleMultiplierPerCharacter);
}

}  // namespace ember

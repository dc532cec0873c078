#include "puzzle/ui/layout/curve_text.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

/// Two humps over the width.
KeyCurve DefaultCurve() { return KeyCurve({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}); }

}  // namespace

CurveText::CurveText() : VertexCurve(DefaultCurve()) {}

void CurveText::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("VertexCurve", VertexCurve);
  fields("AngleMultiplier", AngleMultiplier);
  fields("SpeedMultiplier", SpeedMultiplier);
  fields("CurveScale", CurveScale);
}

void CurveText::OnCreate() {
  _text = GetNode().Get<UiText>();
  if (!_text) return;
  // The label reads the curve whenever it is drawn, so nothing needs redoing when the curve changes.
  _text->baselineCurve = [self = Ref(this)](float share) { return self ? self->RiseAt(share) : 0.f; };
}

void CurveText::OnDestroy() {
  if (_text) _text->baselineCurve = nullptr;
}

}  // namespace ember

#include "engine/widgets/canvas_group.h"

#include "engine/graphics/painter.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void CanvasGroup::Describe(Fields& fields) {
  Widget::Describe(fields);
  fields("alpha", alpha);
  fields("interactable", interactable);
  fields("blocksPointer", blocksPointer);
}

void UiClip::BeginChildren(Painter& painter) const { painter.PushClip(GetNode().LocalRect()); }

void UiClip::EndChildren(Painter& painter, const UiLook&) const { painter.PopClip(); }

void UiMask::BeginChildren(Painter& painter) const {
  painter.PushMask([&] { painter.FillSliced({.sprite = sprite}, GetNode().LocalRect(), 1); });
}

void UiMask::EndChildren(Painter& painter, const UiLook&) const { painter.PopMask(); }

void UiMask::Describe(Fields& fields) {
  UiClip::Describe(fields);
  fields("sprite", sprite);
}

}  // namespace ember

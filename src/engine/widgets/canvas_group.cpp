/*
 * Describes a group's fields and brackets the painting of a clip's children: the rectangle pushed
 * before them must be popped after them.
 */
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

}  // namespace ember

/*
 * Joins a block of text to the painting and layout of widgets, handing on ink and measured sizes.
 */
#include "engine/widgets/ui_text.h"

#include "engine/scene/scene_fields.h"

namespace ember {

SizeWish UiText::Wish(Axis axis) const { return {.preferred = axis == kAcross ? PreferredWidth() : PreferredHeight()}; }

// Hashes what goes into the measuring, so looking for a change measures no text.
void UiText::AddInputs(LayoutDigest& digest) const { digest.Add(text, fontSize, lineSpacing, wraps, hasMarkup); }

void UiText::Describe(Fields& fields) {
  UiGraphic::Describe(fields);
  DescribeText(fields);
}

void UiText::PaintGraphic(Painter& painter, const Ink& ink) const {
  PaintText(painter, ink.color, ink.isGrey, ink.restingPixelsPerUnit);
}

}  // namespace ember

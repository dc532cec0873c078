/*
 * Hands the fields of a style and of a gradient to `Fields` by name; a style is an asset too, so
 * its base describes itself first.
 */
#include "engine/text/text_style.h"

#include "engine/data/field_types.h"

namespace ember {

void TextStyle::Describe(Fields& fields) {
  DataAsset::Describe(fields);
  fields("weight", weight);
  fields("outlineWidth", outlineWidth);
  fields("outlineColor", outlineColor);
  fields("outlineOffset", outlineOffset);
  fields("shadowColor", shadowColor);
  fields("shadowOffset", shadowOffset);
}

void TextGradient::Describe(Fields& fields) {
  fields("top", top);
  fields("bottom", bottom);
}

}  // namespace ember

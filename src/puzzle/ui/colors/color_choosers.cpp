/*
 * Looks up a colour's gradient or sprite in lists that are exposed through Describe. The three Get
 * methods share At, which answers with a pointer into the list or null; they return a copy of the
 * entry, or log the colour with the node's name and index and return a default value.
 */
#include "puzzle/ui/colors/color_choosers.h"

#include <fmt/format.h>

#include "engine/core/type_name.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"

namespace ember {
namespace {

template <class T>
const T* At(const std::vector<T>& items, ItemColor itemColor) {
  // The unsigned index lets one comparison reject both ends, since a negative number would turn
  // into a huge one. With 6 entries, 5 gives the last and 6 gives null.
  const auto index = static_cast<std::size_t>(itemColor);
  return index < items.size() ? &items[index] : nullptr;
}

std::string Name(ItemColor color) { return EnumName(color); }

}  // namespace

void ColorGradientChoser::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Gradients", Gradients);
}

ColorRamp ColorGradientChoser::Get(ItemColor itemColor) const {
  if (const ColorRamp* gradient = At(Gradients, itemColor)) return *gradient;
  // A missing gradient logs a warning, while the two sprite lookups log an error.
  Log::MessageWarning(fmt::format("There is no gradient for color {} at {}({}", Name(itemColor), GetNode().name,
                                  GetNode().Identity().index));
  return {};
}

void ColorMaterialChoser::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("ColorMaterials", ColorMaterials);
}

SpriteRef ColorMaterialChoser::Get(ItemColor itemColor) const {
  if (const SpriteRef* material = At(ColorMaterials, itemColor)) return *material;
  Log::MessageError(fmt::format("Can't get material for color {} at {} ({}", Name(itemColor), GetNode().name,
                                GetNode().Identity().index));
  return {};
}

void ColorToSpriteCollection::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Sprites", Sprites);
}

SpriteRef ColorToSpriteCollection::Get(ItemColor itemColor) const {
  if (const SpriteRef* sprite = At(Sprites, itemColor)) return *sprite;
  Log::MessageError(fmt::format("Can't find a sprite for color {} at {}({})", Name(itemColor), GetNode().name,
                                GetNode().Identity().index));
  return {};
}

void OverrideLayerModiefer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("NextAfterLower", NextAfterLower);
  fields("OverrideOrderIndex", OverrideOrderIndex);
}

}  // namespace ember

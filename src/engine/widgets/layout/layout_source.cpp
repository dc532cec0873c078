/*
 * Gathers the room that a node asks for along one axis. `WishOf` walks the enabled behaviours that
 * are a `LayoutSource`, merges their wishes by the largest value, and then lets those of a
 * `LayoutItem` replace the result number by number.
 */
#include "engine/widgets/layout/layout_source.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"

namespace ember {

SizeWish LayoutItem::Wish(Axis axis) const {
  return axis == kAcross ? SizeWish{minWidth, preferredWidth, flexibleWidth}
                         : SizeWish{minHeight, preferredHeight, flexibleHeight};
}

void LayoutItem::AddInputs(LayoutDigest& digest) const {
  digest.Add(ignoresLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight);
}

void LayoutItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("ignoresLayout", ignoresLayout);
  fields("minWidth", minWidth);
  fields("minHeight", minHeight);
  fields("preferredWidth", preferredWidth);
  fields("preferredHeight", preferredHeight);
  fields("flexibleWidth", flexibleWidth);
  fields("flexibleHeight", flexibleHeight);
}

SizeWish WishOf(const Node& node, Axis axis) {
  SizeWish wish{0, 0, 0};
  SizeWish ruling;
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    const auto* source = dynamic_cast<const LayoutSource*>(behaviour.get());
    if (!source || !behaviour->IsEnabled()) continue;
    const SizeWish own = source->Wish(axis);
    // The two start differently on purpose: `wish` at 0, so an unset -1 never wins, and `ruling`
    // at -1, so what no item sets stays negative and is passed over below.
    SizeWish& merged = dynamic_cast<const LayoutItem*>(behaviour.get()) ? ruling : wish;
    merged = {std::max(merged.minimum, own.minimum), std::max(merged.preferred, own.preferred),
              std::max(merged.flexible, own.flexible)};
  }
  if (ruling.minimum >= 0) wish.minimum = ruling.minimum;
  if (ruling.preferred >= 0) wish.preferred = ruling.preferred;
  if (ruling.flexible >= 0) wish.flexible = ruling.flexible;
  // Comes after the overruling: a minimum of 100 with a preferred 60 gives 100.
  wish.preferred = std::max(wish.preferred, wish.minimum);
  return wish;
}

}  // namespace ember

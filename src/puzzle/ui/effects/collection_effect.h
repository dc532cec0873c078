/// A collected item on its way to the goal that counts it, or a coin on its way to the coin counter: the item's
/// picture, or a copy of the item, riding a node flight.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "puzzle/ui/effects/strike_effect.h"

namespace ember {

class ASlotContent;
class Match3Root;
class SpriteRenderer;

class CollectionEffect final : public NodeEffect {
 public:
  Ref<SpriteRenderer> Icon;

  /// A flight of the template that starts at `from` among the board's objects of `owner`'s puzzle, on its way to
  /// nowhere yet; none when the template makes none.
  static CollectionEffect* EmitOnBoard(const Match3Root& owner, const TemplateRef<>& effect, Vec3 from);

  /// Shows the item's picture in its colour: the colour's sprite when the picture swaps sprites by colour, else the
  /// picture's own. An item without a picture changes nothing.
  void SetItem(const ASlotContent* item, ItemColor color);
  /// Shows the sprite, scaled to the size of the one it replaces.
  void SetIcon(const SpriteRef& sprite);
  /// Shows a copy of the item's pictures in place of the icon.
  void SetCopy(const ALiveContent& item);
  void SetItemColor(ItemColor color) { _color = color; }
  ItemColor GetItemColor() const { return _color; }

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  ItemColor _color = ItemColor::Unknown;
  /// The icon's scale as the template has it, which each new picture is fitted from.
  std::optional<Vec3> _iconScale;
  Ref<Node> _itemCopy;
};

}  // namespace ember

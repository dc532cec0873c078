/// A jar of jam: a block of one colour over two cells by two, with a counter. Nothing can hit it and it takes part in
/// no match. Every plain chip of its colour destroyed anywhere on the board flies into a jar of that colour instead,
/// and a jar whose counter has come down to zero goes. The level's `JarOfJamExtension` sends each chip to a jar.
///
/// Level parameters: "color", "order" (jars of one colour fill lowest order first, jars of one order by turns) and
/// "count".
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "puzzle/board/contents/block.h"

namespace ember {

class ParticleEmitter;
class SpriteRenderer;
class WorldText;

class JarOfJam final : public ABlock, public IColored, public INeedToBeSetup, public IDestroyable {
 public:
  static constexpr std::string_view kOrderKey = "order";
  static constexpr std::string_view kCountKey = "count";

  JarOfJam() { CanBeMatched = false; }

  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  bool CanReceiveDamage() const override { return false; }
  Vec2i RectangularSize() const override { return {2, 2}; }
  bool CanItContainChip() const override { return false; }

  /// Reads its colour, order and count and joins the jars that wait for its colour.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// Takes one chip of its colour: the counter goes down at once and the chip flies to it.
  void CollectItem(ASlotContent& item, ItemColor color);
  Routine Destroying() override;

  /// The chips still wanted, those in the air already taken off.
  int Count() const { return count; }
  int Order = 0;
  /// It got a chip in the current round of the jars of its order.
  bool HasReceivedItem = false;

  std::vector<std::string> GetAnimationNames() const override;
  std::vector<std::string> GetSoundNames() const override;
  void Describe(Fields& fields) override;

 protected:
  void OnCreateDestroyingEffect() override;
  void OnKill() override;

 private:
  void ItemArrived(int life);
  void ShowCount();

  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
  Ref<WorldText> _counter;
  Ref<SpriteRenderer> _image;
  /// Entry i is the jar of colour i.
  std::vector<SpriteRef> _sprites;
  TemplateRef<> _collectionEffect;
  /// A splash of jam, when it goes.
  Ref<ParticleEmitter> _burst;
  int count = 0;
  /// Counts the jar's lives in the pool, so that a chip still flying to a jar that went arrives at no other.
  int _life = 0;
  /// It has been told to go; the flights that land later leave it be.
  bool _isOpened = false;
};

}  // namespace ember

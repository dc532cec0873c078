/// A crypt: a coloured cover over a rectangle of cells, with a stick of dynamite and a counter. Nothing hits it or
/// what lies under it, and it takes part in no match. Each plain chip of its colour destroyed anywhere on the board
/// flies to its counter; at zero the dynamite goes off and blows the crypt's tiles away, ring by ring from its middle,
/// and the cells under it are free. The level's `CryptExtension` keeps the crypts, one for each colour.
///
/// Level parameters: "color" and "count", and the size of the rectangle.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/board/contents/block.h"

namespace ember {

class SetSpriteColor;
class UiText;

class CryptCover final : public ACover, public IColored, public INeedToBeSetup, public IDestroyable {
 public:
  static constexpr std::string_view kCountKey = "count";

  CryptCover() { CanBeMatched = false; }

  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  bool CanReceiveDamage() const override { return false; }
  /// Takes no hit.
  int Hit(HitReason /*reason*/, bool /*ignoreLayers*/) override { return 0; }

  /// Reads its colour and count, lays a tile on each covered cell and puts its counter in the middle.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// Blows the dynamite, and the tiles away ring by ring.
  Routine Destroying() override;

  /// Leaves the crypts that wait for chips, and goes.
  void Open();
  /// The chips still wanted, those in the air already taken off.
  int Count() const { return _count; }
  /// The middle cell of the rectangle, and the scale of the counter.
  Vec2i Center() const { return _center; }
  float Scale() const { return _scale; }
  /// The covered cells whose tiles still show.
  std::vector<Vec2i> TilesShown() const;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// Counts a plain chip of its colour that is about to go, and sends it flying to the counter.
  void ContentPrepareToDestroy(ASlotContent& content);
  void ItemArrived(int life);
  /// The offset of the rectangle's middle from the crypt's own cell; sets `_center` and gives the counter's scale.
  Vec2 GetCenterAndScale(float& scale);
  void AnimateCounter();
  void ShowCount();
  void BlowTile(Vec2i cell);
  void StopListening();

  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
  Ref<UiText> _counter;
  Ref<Node> _counterObj;
  Ref<SetSpriteColor> _ribbons;
  Ref<Node> _dynamite;
  Ref<Node> _tile;
  Ref<Node> _uiCanvas;
  TemplateRef<> _tileDestroyEffect;
  TemplateRef<> _explosionEffect;
  TemplateRef<> _collectionEffect;
  std::map<Vec2i, Ref<Node>, bool (*)(const Vec2i&, const Vec2i&)> _tiles{&ByPlace};
  /// The crypt's own cell first, then the others of the rectangle.
  std::vector<Vec2i> _positions;
  Vec2i _center{0, 0};
  float _scale = 1;
  int _count = 0;
  bool _isAnimatingCounter = false;
  /// Counts the crypt's lives in the pool, so that a chip still flying to a crypt that went lands at no other.
  int _life = 0;
  bool _isOpened = false;
  /// The copies of the tile for the further cells, made once and kept for the next life.
  std::vector<Ref<Node>> _tileCopies;

  static bool ByPlace(const Vec2i& a, const Vec2i& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

}  // namespace ember

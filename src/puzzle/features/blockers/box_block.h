/// A box with contents: a layered block that fills its cell and holds what the level packed into it. Matches beside it
/// and riddle strikes beside it, of any colour, and hits on its cell each tear one layer off. When the last goes, it
/// opens and throws its contents out one after the other, the last packed first: each flies along a bent path to a
/// cell that the level's `BoxBlockExtension` picks and becomes a real chip or block there. While anything is in the
/// air the player's next move waits, and the board falls once more before it.
///
/// Level parameters: "layer" (1 to 6) and "boxdata", the contents as `BoxData` text.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"
#include "puzzle/features/blockers/box_data.h"

namespace ember {

class BoxBlockExtension;
class ParticleEmitter;
class SpriteRenderer;

class BoxBlock final : public ABlock, public INeedToBeSetup, public ILayered, public IDestroyable {
 public:
  static constexpr std::string_view kLayerKey = "layer";
  static constexpr std::string_view kBoxDataKey = "boxdata";
  static constexpr int kMostLayers = 6;

  void Initialize() override;
  bool CanItContainChip() const override { return false; }
  /// Reads the layers and the contents; a count out of 1 to 6 is brought into it.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;

  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return kMostLayers; }
  /// Shows the box with `layer` layers, and once it is set up, a pulse and the torn paper.
  void OnChangeLayer(int layer) override;

  /// Throws the contents out, one every `kSpawnDelay` seconds.
  Routine Destroying() override;

  void SetController(BoxBlockExtension* controller);
  /// What is still packed, the next to be thrown last.
  const std::vector<ContentsItem>& Items() const { return _items; }
  /// Takes the next content out; none when the box is empty.
  std::optional<ContentsItem> GetNextContentsItem();

  std::vector<std::string> GetSoundNames() const override;
  void Describe(Fields& fields) override;

 protected:
  void OnCreateDestroyingEffect() override;
  void OnKill() override;

 private:
  /// Sends one content on its way to `targetSlot`, where it lands as `content` once the flight ends.
  void SpawnContent(Slot& targetSlot, const ContentsItem& item, ASlotContent& content);
  /// Puts the content into the cell it flew to.
  void ContentArriveHandler(ASlotContent& content, Slot& targetSlot, const ContentsItem& item, Node* effect);
  void ArriveAsBlock(ASlotContent& content, Slot& targetSlot, const ContentsItem& item);
  void ArriveAsChip(ASlotContent& content, Slot& targetSlot, const ContentsItem& item);
  /// Makes the content in the cell with the item's colour, or a colour of the level for one that names none.
  ASlotContent* Create(ASlotContent& content, Slot& targetSlot, const ContentsItem& item);
  /// Back on the box, still and empty.
  void ResetEffectPosition(Node& effect);
  /// The pulse of the box, then the effect of `layer`, once the box is set up.
  void PlayLayerEffect(int layer);
  void ShowLayerPicture(int layer);

  /// Entry k - 1 is the closed box with k layers.
  std::vector<SpriteRef> _layeredIcons;
  /// Entry k plays when the box goes down to k layers, entry 0 when it opens.
  std::vector<Ref<ParticleEmitter>> _effects;
  /// The opened box, for the template's own clips.
  Ref<Node> _boxOpened;
  Ref<SpriteRenderer> _boxClosedRend;
  /// The trails of the flights; taken from the back, given back at the front.
  std::vector<Ref<Node>> _flyEffectsPool;
  bool initialized = false;
  int _layer = 1;
  std::vector<ContentsItem> _items;
  Ref<BoxBlockExtension> _controller;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearmatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember

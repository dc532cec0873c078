/// The base of everything that occupies a cell: a chip, a block, a cover, a cell modifier, a coin.
///
/// `Setup` places it in a cell, which files it in the layer of its base class. A hit (`Hit`) may be ignored, take a
/// layer, or start the destruction. Every destruction runs three ordered stages (start, prepare, destroying) and an end
/// action; within a stage, contents of one class leave in the order they entered, which keeps destruction the same in
/// a replay. The end action takes the content out of every cell it covers, raises `OnSlotContentDestroyed` and kills
/// it. A content born at a later match step than the one being resolved ignores hits.
///
/// A content's node name equals its class name; the pool and several tables find contents by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/hit_reason.h"
#include "puzzle/board/item_color.h"

namespace ember {

class AEffect;
class ContentAnimator;
class ContentSound;
class IBomb;
class NativeContentAnimator;
class Slot;

/// The layer of a cell that a content's base class files it in.
enum class ContentLayer : std::uint8_t { None, Chip, Block, Cover, Modifier };

class ASlotContent : public ALiveContent, public ISounded, public IAnimated {
 public:
  Ref<NativeContentAnimator> NativeAnimator;
  Ref<ContentAnimator> Animator;
  Ref<ContentSound> Sound;
  /// A short kind name by which contents recognise their own kind.
  std::string ShortName;
  /// Entry i for a content of colour i, entry 0 otherwise.
  std::vector<TemplateRef<>> DeathEffect;
  /// The rule's match step at which it appeared; -1 for a content there since the board was built.
  int BirthDate = -1;
  /// Its presence hides a treasure.
  bool TreasureBlocker = false;
  /// False keeps it out of line matching.
  bool CanBeMatched = true;
  /// The next destruction raises no `OnSlotContentPrepareToDestroy`.
  bool InstantKill = false;
  /// The last cell it was placed in; kept when it leaves.
  std::optional<Vec2i> LastSlotPosition;

  // The cell. A class name here would hide the type in every content, hence the prefixes.

  ember::Slot* GetSlot() const;
  /// Setting a cell also records its position as `LastSlotPosition`.
  void SetSlot(ember::Slot* slot);

  /// The reason of the last hit it accepted; a kill keeps it.
  ember::HitReason GetHitReason() const { return _hitReason; }
  void SetHitReason(ember::HitReason reason) { _hitReason = reason; }

  bool IsDestroying() const { return _isDestroying; }
  /// Joins or leaves the registry's set of contents being destroyed.
  void SetIsDestroying(bool isDestroying);
  /// Whether its destruction has reached the prepare stage, where `OnSlotContentPrepareToDestroy` announces it.
  bool HasAnnouncedDestruction() const { return _hasAnnouncedDestruction; }
  /// Cuts short a destruction that is under way, for a content that has just taken its place: it leaves its cells,
  /// `OnSlotContentDestroyed` is raised as at the end of its stages, and it is killed.
  void EndDestroyingNow();

  virtual Vec2i RectangularSize() const { return _rectangularSize; }
  virtual void SetRectangularSize(Vec2i size) { _rectangularSize = size; }

  /// Found once: a content never changes its class, and matching, hits and destruction ask these of every content
  /// they reach.
  IColored* Colored() { return Facets().colored; }
  const IColored* Colored() const { return const_cast<ASlotContent*>(this)->Colored(); }
  ILayered* Layered() { return Facets().layered; }
  const ILayered* Layered() const { return const_cast<ASlotContent*>(this)->Layered(); }
  IDestroyable* Destroyable() { return Facets().destroyable; }
  /// Found on first ask, each on its own: rarer questions, some asked of every chip in every frame of a slide.
  IDefaultSlotContent* DefaultContent();
  const IDefaultSlotContent* DefaultContent() const { return const_cast<ASlotContent*>(this)->DefaultContent(); }
  INeedToBeSetup* NeedsSetup();
  IBomb* Bomb();
  const IBomb* Bomb() const { return const_cast<ASlotContent*>(this)->Bomb(); }
  /// Set by the base classes' constructors; `AsChip` and the like read it instead of casting.
  ContentLayer Layer() const { return _layer; }
  bool IsActiveContent() const;
  /// The active cell at `LastSlotPosition`, or null.
  ember::Slot* LastSlot() const;
  /// The node's name and the cell, as SimpleChip(3, 4).
  std::string IdOnTheField() const;

  virtual bool CanReceiveDamage() const { return true; }
  /// The pieces that level extensions draw on cells answer true.
  virtual bool IsDetailOfExtension() const { return false; }

  /// Puts it into `slot`, which files it in its layer and notes the further cells of a larger content.
  virtual void Setup(ember::Slot& slot, Vec2i rectSize);
  /// One hit: returns a score (0 here). Ignored when it cannot be damaged, lies outside the play (unless a
  /// `Reaction`), is already being destroyed, or was born after the match step being resolved.
  virtual int Hit(ember::HitReason reason, bool ignoreLayers);
  /// Starts the destruction at once, without a hit; nothing for a content that cannot be destroyed.
  void Destroy();
  void SetInstantKill() { InstantKill = true; }

  virtual void OnPress();
  virtual void OnUnpress();
  virtual void Hide();
  virtual void Show();

  /// Recolours a coloured content and its pictures, and raises `Project::Repainted`.
  static void Repaint(ASlotContent& content, ItemColor color);

  /// The cell first, then the further cells of a larger content.
  std::vector<Vec2i> GetPositions() const;
  void AddRectangularPosition(Vec2i position) { _rectangularPositions.push_back(position); }
  /// For a content that shrinks: it no longer covers that further cell.
  void RemoveRectangularPosition(Vec2i position) { std::erase(_rectangularPositions, position); }

  std::vector<std::string> GetAnimationNames() const override;
  std::vector<std::string> GetSoundNames() const override;

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  /// In the prepare stage, after the death effect.
  virtual void OnCreateDestroyingEffect() {}
  /// In the end action, before it leaves its cells.
  virtual void OnEndDestroying() {}

  /// Emits the effect where the content stands, repainted in `color` unless that is unknown, and plays it; none for
  /// an empty template, or a content that is on no board.
  AEffect* PlayEffectHere(const TemplateRef<>& effect, ItemColor color = ItemColor::Unknown);
  /// The same for the one of `effects` at `index`, when there is one.
  AEffect* PlayEffectHere(const std::vector<TemplateRef<>>& effects, int index, ItemColor color = ItemColor::Unknown);
  /// Sounds and plays the "Destroying" clip, and ends with it, or after a frame for a content without clips.
  Routine PlayDestroyingClip();

  void OnAdditionalValidate() override;
  void OnKill() override;

  explicit ASlotContent(ContentLayer layer = ContentLayer::None) : _layer(layer) {}

 private:
  bool IsBornLater() const;
  void PlayEverywhere(std::string_view name);
  /// Out of its cell and every further cell it covers.
  void LeaveCells();
  void ForgetFurtherCells();
  Routine DestroyRoutine();
  Routine StartDestroy();
  Routine PrepareDestroyEffect();
  void EndDestroying();
  void DestroyInactive();
  void ShowDeathEffect();

  Ref<ember::Slot> _slot;
  std::vector<Vec2i> _rectangularPositions;
  Vec2i _rectangularSize{1, 1};
  ember::HitReason _hitReason = ember::HitReason::Unknown;
  bool _isDestroying = false;
  bool _hasAnnouncedDestruction = false;
  /// The interfaces that its class has, or null.
  struct InterfaceFacets {
    IColored* colored = nullptr;
    ILayered* layered = nullptr;
    IDestroyable* destroyable = nullptr;
  };
  const InterfaceFacets& Facets() {
    if (!_hasFoundFacets) {
      _facets = {dynamic_cast<IColored*>(this), dynamic_cast<ILayered*>(this), dynamic_cast<IDestroyable*>(this)};
      _hasFoundFacets = true;
    }
    return _facets;
  }

  InterfaceFacets _facets;
  bool _hasFoundFacets = false;

  /// Each answer of `DefaultContent`, `NeedsSetup` and `Bomb` is looked for once, when first asked.
  template <class Interface>
  Interface* FoundOnce(Interface*& answer, std::uint8_t bit);
  IDefaultSlotContent* _defaultContent = nullptr;
  INeedToBeSetup* _needsSetup = nullptr;
  IBomb* _bomb = nullptr;
  std::uint8_t _foundOnce = 0;
  ContentLayer _layer;
};

}  // namespace ember

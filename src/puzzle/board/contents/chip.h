/// The base of every chip: the movable content of a cell, which falls, is swapped, matched, flashed as a hint and
/// picked as a target.
///
/// A fall is made of steps of one cell. The caller moves the chip into its new cell and sets `Falling`; the chip then
/// slides to the cell's centre, over `ChipFirstFallTime` with a sine ease-in for the first step of a fall and over
/// `ChipMainFallTime` linearly for the others, lands, and stops falling. A kill stops the slide.
#pragma once

#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "puzzle/board/contents/slot_content.h"

namespace ember {

class SlotManager;

/// What an effect or a bomb has chosen as its target.
class ITargetable {
 public:
  virtual ~ITargetable() = default;
  virtual const std::string& GetTargetedBy() const = 0;
  virtual void SetTargetedBy(std::string effectName) = 0;
};

class AChip : public ASlotContent, public ITargetable {
 public:
  AChip() : ASlotContent(ContentLayer::Chip) {}

  /// The push of nearby explosions, added up.
  Vec3 Impulse{0, 0, 0};
  /// The next fall step is the first of a fall.
  bool FirstMove = true;

  bool Falling() const { return _falling; }
  /// True starts one fall step from where the chip is to its cell's centre; false snaps it there.
  void SetFalling(bool falling);

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);

  const std::string& GetTargetedBy() const override { return _targetedBy; }
  void SetTargetedBy(std::string effectName) override { _targetedBy = std::move(effectName); }

  /// A chip used up by a combination may be killed at once instead of playing its destruction.
  virtual bool CanSkipDestroyAnimation() const { return true; }
  virtual void OnFall();
  virtual void OnLand();

  /// The move hint, until the next move, booster, tutorial step or dialogue.
  void Flashing();
  void StopFlashing();
  void DialogueShowhandler(bool isShow);
  /// The mark of a chip that a booster waits to be confirmed on.
  void BoosterFlashing();
  void BoosterStopFlashing();
  /// Leaves its cell's chip layer; the chip keeps its cell link.
  void ParentRemove();
  /// For a chip made in a cell that `leaving` has just left: the chip grows from nothing as the other one falls away,
  /// so that the two never overlap. It is only how the chip looks: its place is the cell's centre from the start.
  void GrowAsRoomIsMade(const AChip& leaving);

  std::vector<std::string> GetAnimationNames() const override;

 protected:
  /// Copies the fall times from the scene's settings, then binds the hub.
  void OnCreate() override;
  void OnKill() override;
  void OnDestroy() override;

 private:
  void Land(bool wasFirstStep);
  bool IsUnderBlockOrCover() const;
  void RemoveHintListeners();
  void RemoveBoosterListeners();

  bool _falling = false;
  float _firstFallTime = 0.16f;
  float _mainFallTime = 0.08f;
  std::string _targetedBy;
  Tween _fall;
  Tween _growth;
};

/// `content` as a chip, or null: what a `dynamic_cast` answers, read from the content's layer.
inline AChip* AsChip(ASlotContent* content) {
  return content && content->Layer() == ContentLayer::Chip ? static_cast<AChip*>(content) : nullptr;
}
inline const AChip* AsChip(const ASlotContent* content) { return AsChip(const_cast<ASlotContent*>(content)); }

class ChipUtils final {
 public:
  /// Pushes the chips of the active cells without a block that lie within `radius` of `center` (a world position).
  static void Explode(ember::SlotManager& slotManager, Vec2 center, float radius, float force);
};

}  // namespace ember

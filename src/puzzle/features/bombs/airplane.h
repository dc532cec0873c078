/// The airplane, made by a square of four. When it goes off it hits a small cross around itself, its cell and the
/// four straight neighbours, then flies across the board to the cell that its target selector prefers and hits it.
/// With the two-airplanes booster on, every airplane launches a second one from the same place, which flies to
/// another cell. Combined with another special chip it leads: two airplanes send three rockets, and an airplane with
/// a bomb carries a copy of that bomb to its target and sets it off there.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/key_curve.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/i_mixable.h"

namespace ember {

class Slot;
class SmartTargetSelector;

class Airplane final : public AChip, public IColored, public IBomb, public IMixable, public IDestroyable {
 public:
  static constexpr int kMixRockets = 3;
  static constexpr const char* kChipsLayer = "Chips";
  static constexpr const char* kFlightLayer = "UI";
  /// The burst of the eight-neighbour blast.
  static constexpr const char* kBombExplosionName = "ExplosionBomb";

  /// Every airplane of the level launches a double; the two-airplanes booster writes it at each level's start.
  static bool TwoAirplaneBonus() { return *twoAirplane; }
  static void SetTwoAirplaneBonus(bool value) { *twoAirplane = value; }

  Ref<SmartTargetSelector> _smartTargetSelector;
  /// The mark shown on the target while the airplane flies.
  TemplateRef<> TargetEffect;
  Ref<Node> TrailEffect;
  /// World units a second.
  float FlySpeed = 2;
  /// The easing of the flight.
  KeyCurve FlyCurve = Ease::InOutSine;
  Ref<Node> ZiveduTrail;
  Ref<Node> _icon;
  /// Launched by another airplane: it launches none itself and adds no coin.
  bool IsDoubleAirplane = false;
  int mixingPriority = 0;
  float _nodeRocketsSpeed = 1.4f;
  std::string _rocketExplosionName = "ExplosionRocket";
  /// The rocket of a mix.
  TemplateRef<> mixingNodeEffect;

  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  bool ActivatesByDoubleTap() const override { return true; }
  bool ActivatesBySwap() const override { return true; }
  /// Hits its own cell; nothing without one.
  void Explode() override;
  /// The take-off cross and the flight.
  Routine Destroying() override;

  int GetMixingLogicPriority() const override { return mixingPriority; }
  Routine Mixing(Ref<AChip> secondChip) override;

  /// Its cell under where it flies, and that cell's straight neighbours in play; empty off the board.
  std::vector<Slot*> GetSlotsForCrossExplosion(const AChip& rocket) const;
  void CrossExplosion(const std::vector<Slot*>& cells);
  /// Places a copy of `bombReference` at `slot` and sets it off at once; whatever lay there under a block or in a
  /// cupcake comes back afterwards.
  Routine EmitBomb(Ref<Slot> slot, Ref<Node> bombReference);
  /// The eight neighbours of `baseSlot` that hold something are hit.
  void CreateBombExplosion(Slot& baseSlot);

  std::vector<std::string> GetSoundNames() const override;
  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnKill() override;

 private:
  void ActivateDoubleAirplane();
  void OnReachTarget(Slot* target);
  void RotateToTarget(Vec3 position);
  Routine Fly(Slot& target);
  void ArriveAt(Slot& target);
  void LaunchMixRocket(Slot& target, const Node* bombReference);
  void PlayBurstAt(const Slot& slot, const std::string& name);
  void SetFlightLayer(const char* layer);

  static inline RunLocal<bool> twoAirplane{false};

  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
  std::vector<Ref<Slot>> _startSlots;
};

}  // namespace ember

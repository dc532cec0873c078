/// The flights of the boosters that bring new special chips onto the board: each chip flies along a bent path from a
/// start point to its cell, with a trail and above the other chips, and on landing takes the place of the chip that
/// was there.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/key_curve.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"

namespace ember {

class AChip;
class Node;
class Slot;

struct ChipFlight {
  float Percent = 0.4f;
  float Power = 2;
  float FlyTime = 1;
  KeyCurve FlyCurve = Ease::InOutSine;
  TemplateRef<> TrailEffect;
  TemplateRef<> HitEffect;
  std::string ForegroundLayer = "Foreground";
  std::string RegularLayer = "Chips";
};

class FlyingChips final {
 public:
  /// Flies `chip` from `start` to `target`; on landing `replaced`, the chip that was there, is killed and `chip` takes
  /// its place.
  void Launch(AChip& chip, Vec3 start, Slot& target, Ref<AChip> replaced, const ChipFlight& flight);
  bool AnyFlying() const;

 private:
  std::vector<Ref<AChip>> _flying;
};

}  // namespace ember

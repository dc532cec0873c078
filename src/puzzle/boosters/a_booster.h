/// An in-level booster: a fresh object made from the template that a booster-bar button carries, run once by the
/// `BoosterAssistant` and then left behind or destroyed. Its whole behaviour is the routine `Logic`: waiting for the
/// player's target, the effect on the board, spending and counting.
///
/// A booster's id in the player's inventory is the name of its class, and so is the name of its template and of its
/// button. The five selling numbers are the fallback for a booster that has no row in the price table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/graphics/sprite_ref.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class ContentAnimator;
class ContentSound;

class ABooster : public ALiveContent, public ISounded, public IAnimated {
 public:
  /// Played when the booster begins to act, and when its use has been booked.
  static constexpr const char* kBeginSound = "BoosterBeginSound";
  static constexpr const char* kUsedSound = "BoosterUsedSound";

  std::string BoosterNameKey;
  std::string Description;
  Ref<ContentAnimator> animator;
  Ref<ContentSound> sound;
  /// Coins for one purchase of `BuyAmount`.
  int Price = 100;
  /// Percent off the big pack.
  int MultiBuySale = 10;
  SpriteRef Icon;
  int BuyAmount = 1;
  int BuyMultiAmount = 3;
  /// Given when the booster's tutorial unlocks it.
  int TutorReward = 4;
  /// The confirm panel explains that a tap on the board uses it.
  bool useBySimpleTap = false;
  float IconOffsetInBuyMenu = 0;
  /// The booster's row in the price table.
  std::string KeyInCollection;

  /// Binds the hub to the sound too.
  void Initialize() override;
  /// The whole use.
  virtual Routine Logic() = 0;
  /// Boosters that listen to board taps stop listening here.
  virtual void BoosterFinished() {}

  /// The inventory id: the class's name.
  std::string Id() const;

  std::vector<std::string> GetSoundNames() const override;
  std::vector<std::string> GetAnimationNames() const override { return {}; }

  void Describe(Fields& fields) override;

 protected:
  void OnAdditionalValidate() override;
  /// Boosters are never pooled: the object goes.
  void OnKill() override;

  void PlaySound(const char* name);
  /// Ends the use as every booster does: the runner's mode goes, and whether it was cancelled is noted.
  void EndUse(bool canceled);
  /// Destroys the booster's object at the end of the tick.
  void DestroySelf();
};

}  // namespace ember

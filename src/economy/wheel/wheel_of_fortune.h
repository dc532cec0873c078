/// The wheel of fortune: eight sectors, each with a prize, spun for free or for a watched video, which stops on the
/// sector that it pays.
///
/// A player with a free spin spins for free; without one, a few spins a cycle are paid by videos, and a premium player
/// spins those without watching. The first spin ever lands on the tutorial's sector and pays it; the first drawn prize
/// comes from the first two sectors. When the last video spin of a cycle has been spun the cycle's pause begins, and
/// when nothing is left to spin the popup closes and its button leaves the top panel.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/reward_type.h"
#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "engine/routines/waits.h"
#include "foundation/config/wheel_of_fortune_config.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class BlockAdButton;
class UiText;
class WheelOfFortuneItem;
class WheelOfFortuneRewardScreen;

enum class SpinButtonStates { None, FreeSpin, ADSpin, ClaimReward };

class WheelOfFortune final : public BasePopup {
 public:
  static constexpr const char* kName = "WheelOfFortune";
  /// The entity of the button that opens it.
  static constexpr const char* kButtonName = "WheelOfFortuneButton";
  static constexpr const char* kVideoPlacement = "Wheel_fortune";
  static constexpr const char* kNotFirstWheelKey = "NotFirstWheel";
  static constexpr float spinningMaxVelocity = 500;
  /// What analytics hear of a jackpot's endless booster, whatever it lasts.
  static constexpr int _jackpotInfPreboosterTimer = 60;

  /// Raised by the rewarded-video reward when a video for a spin was watched to its end.
  static inline RunLocal<Event<>> OnRewardedVideoWatched;

  TemplateRef<WheelOfFortuneItem> wheelItem;
  Ref<Node> wheelBase;
  Ref<BaseButton> spinButton;
  Ref<UiText> spinButtonText;
  Ref<Node> videoAdImage;
  Ref<Node> closeButton;
  Ref<WheelOfFortuneRewardScreen> rewardScreen;
  Ref<Node> comeTomorrowScreen;
  Ref<Node> tutorArrowScreen;
  /// A name of the sound tables.
  std::string spinSound = "WheelSpin";
  Ref<BlockAdButton> BlockAdRef;

  std::string SpinLocalizeKey = "wheel_spin";
  std::string ClaimLocalizeKey = "wheel_claim";
  std::string ComeTomorrowLocalizeKey = "wheel_come_tomorrow";
  std::string AdsForSpinLocalizeKey = "wheel_ads_for_spin";
  /// The word that the jackpot's sector shows in place of a count.
  std::string JackpotLocalizeKey = "wheel_jackpot";

  SpinButtonStates currentButtonState = SpinButtonStates::None;
  std::map<int, Ref<WheelOfFortuneItem>> items;

  void OnSpinButtonClick();
  void AdSuccessfullyWatched();
  /// −1 spins for a drawn prize; a sector's index lands there and pays that sector.
  void Spin(int certainRewardIndex);
  /// Draws a prize and pays it; none when the wheel has no sector.
  std::optional<WheelReward> GenerateReward();
  void GiveReward(const WheelReward& reward);
  bool IsSpinning() const { return _spinning; }
  /// A video's popup opens over it in the middle of a spin's road; the wheel stays as it is beneath.
  bool CanBeHidedByPopupsAbove() const override { return false; }

  /// The sector that a draw of `r`, from 0 up to the candidates' total weight, takes: the first at which `r` has no
  /// weight left. When rounding carries `r` past the last one, the first draw takes one of them at random, and later
  /// draws the last. None only when there is no candidate.
  static const WheelReward* TakeByWeight(const std::vector<WheelReward>& candidates, float r, bool isFirstDraw);

  void Describe(Fields& fields) override;

 protected:
  void OnInjectEntity() override;
  void DoEnable() override;
  void OnOpenAction() override;
  void OnCloseAction() override;

 private:
  void OnUpdate() override;

  WheelOfFortuneConfig& Config() const;
  void WheelInit();
  /// The jackpot's sectors say so in the player's language.
  void CaptionJackpots();
  void RandomizeAngle();
  void CheckSpinButtonState(bool justFinishedSpin);
  void SetButtonText(const std::string& key);
  void ListenToVideos();
  void StopListeningToVideos();
  /// Closes the popup and takes its button away.
  void TurnOff();
  int FreeSpins() const;
  bool IsTutorPassed() const;
  /// Takes the spin from the free ones or from the cycle's video ones.
  void PaySpin(bool byVideo);
  void ShowReward(const WheelReward& reward);
  /// The endless sectors and the jackpot's booster.
  void GrantEndless(RewardType type, int minutes, const char* analyticsName, int analyticsAmount);
  /// Its coins, "x1000", and the endless booster that came with them.
  void ShowJackpot();
  static Routine Spinning(WheelOfFortune* wheel, WheelReward reward);

  bool _isADMode = false;
  bool _spinning = false;
  bool _isInited = false;
  int _spinsForAds = 0;
  int _perfectFitAngleValue = -19;
  int _lastWheelSpineReward = 0;
  Lifetime _videoListening;
  RoutineHandle _spinRoutine;
  /// What the last jackpot gave besides its coins.
  RewardType _jackpotBooster = RewardType::CrossWithBombPreboosterInf;
  int _jackpotMinutes = 0;
};

}  // namespace ember

/// One booster slot of the pre-level popup. It shows whether its booster is locked, how many the player owns, whether
/// an endless period runs and whether the booster is chosen for the next level. A tap chooses or un-chooses it,
/// explains the level that unlocks it, or offers to buy some.
///
/// Choosing only marks the player's booster entry (`WillBeUsed`); the level's start spends it. The popup hands the
/// slot the contexts with `Init` before it first refreshes.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/core/run_local.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"
#include "persistence/booster_type.h"

namespace ember {

class Contexts;
class UiButton;
class UiImage;
class UiText;
struct BoosterInfo;

class PreboosterInfo final : public Behaviour {
 public:
  /// Shared by every slot: a hint is about to show; a booster was bought; some slot was pressed.
  static inline RunLocal<Event<>> OnShowHint;
  static inline RunLocal<Event<>> OnBoosterPurchased;
  static inline RunLocal<Event<>> OnBoosterButtonClickEvent;

  static constexpr float kCountUpDelay = 0.5f;
  static constexpr float kCountUpSeconds = 1;

  BoosterType _type = BoosterType::CrossWithBombPrebooster;
  /// When chosen, and when unlocked but not chosen.
  SpriteRef _activeBackground;
  SpriteRef _inactiveBackground;
  /// The booster's picture when unlocked, and when locked.
  Rgba _activeColor;
  Rgba _inactiveColor{0.55f, 0.55f, 0.6f, 1};
  Ref<UiImage> _boosterImage;
  Ref<UiImage> _backgroundImage;
  /// Behind the count or the "+".
  Ref<UiImage> _actionButtonBackground;
  Ref<UiImage> _checkMark;
  Ref<UiText> _boosterAmount;
  Ref<UiButton> actionButton;
  /// The bubble that names the unlocking level; an image below it fades.
  Ref<UiText> _hintText;
  Ref<Node> _hintGameobject;
  /// The badge of an endless period.
  Ref<Node> _timer;
  Ref<UiText> _timerText;
  /// The arrow step and the message of the unlock tutorial.
  std::string TutorInstanceId;
  std::string tutorTextLocalizationKey;
  std::string _unavailableTextLocalizationKey = "Prebooster_Unavailable_Text";

  void Init(Contexts& contexts);
  /// Refreshes the slot from the booster data and decides what a tap does.
  void ButtonStateCheck();
  /// Given by the popup in every tick: whether no endless period runs, and the time that is left of one.
  void setInfState(bool completed, const std::string& formatStr);
  /// Chooses the booster while the endless badge shows.
  void checkInfinity();
  void ChooseBooster();
  void OnButtonClick();
  void ShowHint();
  void ResetHint();
  void ShowBuyBoosterWindow();
  const std::string& GetBoosterName() const { return _boosterKeyName; }
  /// Shows the count, counting up over what arrived since the slot last showed it.
  void SpinNumbersAmount();

  /// The preference that counts the boosters of a slot's type that arrived since it last showed them.
  static std::string UnshownKey(BoosterType type);

  void Describe(Fields& fields) override;

 private:
  using OnActionButtonClick = void (PreboosterInfo::*)();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTimerShown() const;
  void ShowCount(bool shown);

  Contexts* _contexts = nullptr;
  std::string _boosterKeyName;
  std::shared_ptr<BoosterInfo> _boosterInfo;
  TweenSequence _hintSequence;
  Tween _countUp;
  Tween _countPunch;
  OnActionButtonClick _buttonClickAction = nullptr;
};

}  // namespace ember

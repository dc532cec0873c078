/// The puzzle scene's own slot of one pre-level booster: locked, empty (a tap offers it for sale), stocked (a tap
/// chooses it), chosen (a tap takes the choice back) or in an endless period (chosen, with the time that is left).
/// Choosing marks the player's entry for the next level's start; nothing is spent here.
///
/// Whoever shows the slots hands them the contexts and the puzzle's root with `Init` before their first refresh, and
/// gives them the endless period's state with `setInfState`.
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
class Match3Root;
class UiButton;
class UiImage;
class UiText;
struct BoosterInfo;

class PreboosterInfoMatch3 final : public Behaviour {
 public:
  /// Shared by every slot: some slot shows its unlock hint; a pre-level booster was bought.
  static inline RunLocal<Event<>> OnShowHint;
  static inline RunLocal<Event<>> OnBoosterPurchased;

  BoosterType _type = BoosterType::CrossWithBombPrebooster;
  SpriteRef _activeBackground;
  SpriteRef _inactiveBackground;
  SpriteRef _boosterLocked;
  Ref<UiImage> _boosterImage;
  Ref<UiImage> _backgroundImage;
  Ref<UiImage> _actionButtonBackground;
  Ref<UiImage> _checkMark;
  Ref<UiText> _boosterAmount;
  Ref<UiButton> actionButton;
  Ref<Node> _timer;
  Ref<UiText> _timerText;
  Ref<UiText> _hintText;
  Ref<Node> _hintGameobject;
  std::string _unavailableTextLocalizationKey = "Prebooster_Unavailable_Text";

  void Init(Contexts& contexts, Match3Root& root);
  void ButtonStateCheck();
  void ChooseBooster();
  void checkInfinity();
  /// Whether no endless period runs, and the time that is left of one.
  void setInfState(bool completed, const std::string& formatStr);
  void ShowHint();
  void ResetHint();
  void ShowBuyBoosterWindow();
  void OnButtonClick();
  const std::string& GetBoosterName() const { return _boosterKeyName; }

  void Describe(Fields& fields) override;

 private:
  using OnActionButtonClick = void (PreboosterInfoMatch3::*)();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTimerShown() const { return _timer && _timer->IsActiveSelf(); }

  Contexts* _contexts = nullptr;
  Match3Root* _match3Root = nullptr;
  std::string _boosterKeyName;
  std::shared_ptr<BoosterInfo> _boosterInfo;
  TweenSequence _hintSequence;
  OnActionButtonClick _buttonClickAction = nullptr;
};

}  // namespace ember

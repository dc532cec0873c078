/// The puzzle scene's head-up display: the loading overlay, the in-level display and its parts, so that puzzle code
/// reaches them through `Match3Root::Info()`. When it is created it prepares the effect colours and gives the cells
/// their session.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class BoosterConfirmPanel;
class BuyBoosterPopup;
class BuyPreboosterPopupMatch3;
class CumulitiveBusterDecorations;
class LevelAssistant;
class SessionInfo;
class LocalizationWrapper;
class MoveCounterUI;
class ParticleEmitter;
class SessionAssistant;
class StartingGoalPopup;
class TargetPanel;
class TimelineDirector;
class UiText;
class AdvicePopup;
class WarningPopupMatch3;

class Info final : public Behaviour {
 public:
  Ref<Node> loadingUI;
  Ref<Node> gameplayUI;
  Ref<ember::LevelAssistant> LevelAssistant;
  Ref<ember::SessionAssistant> SessionAssistant;
  Ref<CumulitiveBusterDecorations> CumulitiveUI;
  Ref<ember::MoveCounterUI> MoveCounterUI;
  Ref<ember::TargetPanel> TargetPanel;
  Ref<ember::StartingGoalPopup> StartGoalPopup;
  Ref<ember::BuyBoosterPopup> BuyBoosterPopup;
  Ref<ember::AdvicePopup> AdvicePopup;
  Ref<ember::BuyPreboosterPopupMatch3> BuyPreboosterPopupMatch3;
  Ref<Node> ZiveduBoosterStart;
  Ref<Node> RiddleBoosterStart;
  Ref<Node> PreboostersStartPosition;
  Ref<ParticleEmitter> LoopPortal;
  Ref<LocalizationWrapper> Localization;
  Ref<BoosterConfirmPanel> BoosterConfirm;
  Ref<WarningPopupMatch3> WarningPopupInst;
  /// Played before a board without a move is shuffled.
  Ref<TimelineDirector> refreshPopup;
  Ref<Node> coinsTopPanelObject;
  Ref<UiText> coinsTopPanelLabel;

  /// Hides the loading overlay and the in-level display.
  void HideUI();
  void ShowGameplayUI();
  void ShowLoadingUI();
  void ShowStartGoalPopup();
  void PlayRefreshPopup();
  ember::MoveCounterUI& MoveCounter() const { return *MoveCounterUI; }

  // For the developer: each acts only while a level is being played.
  void QuitLevel();
  /// Only while the rule waits for a move.
  void FailLevel();
  /// Only while the rule waits for a move; the score reaches the third star first.
  void CompleteLevel();
  void OutOfMoves();
  void AddFiveMoves();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  /// Lists the developers' actions on their panel.
  void OnStart() override;

  SessionInfo* PlayingSession();
};

}  // namespace ember

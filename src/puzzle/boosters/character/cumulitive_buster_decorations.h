/// The character booster's panel beside the board: the character, and a bar with a counter that fills as chips of the
/// booster's colour go. It also does the counting that charges the booster; the charge itself is the reaction's.
///
/// It sits where it is awake from the level's start, beside the display, and shows its parts below the in-level
/// display.
///
/// A level that names no booster, or whose record leaves the booster switched off, shows no panel and counts
/// nothing; so does a level whose booster template has no character to show.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ASlotContent;
class CumulativeBoosterCharacterController;
class CumulitiveBooster;
class Match3Targets;
class ParticleEmitter;
class SessionInfo;
class UiImage;
class UiSlider;
class UiText;

class CumulitiveBusterDecorations final : public Match3Root {
 public:
  Ref<Node> Character;
  Ref<UiSlider> ProgressSlider;
  Ref<UiImage> ProgressBarIcon;
  Ref<Node> ProgressBar;
  Ref<UiImage> ProgressBarFiller;
  Ref<Node> ProgressBarFillEffect;
  Ref<ParticleEmitter> BoosterFullEffect;
  Ref<UiText> ProgressText;
  Ref<Node> CharacterUI;
  Ref<Match3Targets> Targets;
  /// The character comes to say that the booster is near once a fill passes this share.
  float percentForBooster = 0.7f;
  float _fillingSpeed = 5;
  bool _fillingBar = false;
  float _currentInnerBarValue = 0;
  float _progressBarMin = -164;
  float _progressBarMax = 164;
  float _fillStep = 0;
  float _currentInnerEffectPosition = 0;
  Ref<CumulativeBoosterCharacterController> CharacterController;
  bool boosterApear = false;

  static inline RunLocal<Event<>> OnBoosterAppear;

  void InitCumulitiveBooster();
  void Apply(CumulitiveBooster* booster, bool boosterTurnedOn);
  void CreateCumulitiveBooster();
  void ReleaseCumulitiveBooster();
  void Changed(int current, int all);
  void OnSlotContentKill(ASlotContent& content);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;

  void MovesCheckHandler(int moves);
  void GoodMoveMadeHandler();
  void AllTargetsReachedHandler();
  void CumulitiveBoosterFeel();
  void BonusTimeStartHandler();
  void PipelineEndedHandler() { ReleaseCumulitiveBooster(); }
  void ShowCount(float current, float all);
  void PlaceFillEffect(float x);
  void ApplyEditorSetUp(SessionInfo& session);
  /// Takes away the figure of an earlier level.
  void DropCharacter();

  /// The booster that the counting and the figure's appear event are bound to.
  Ref<CumulitiveBooster> _counted;
  bool _isCounting = false;
  float _unscaledMin = -164;
  float _unscaledMax = 164;
};

}  // namespace ember

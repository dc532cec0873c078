/// The counter of one goal: the goal's picture with what is left to collect, a check mark once it is met, and a third
/// look for the lose screen with collected/total coloured by success and a tick or a cross. The goal owns the counting
/// and pushes its values in; the counter only shows them, and bounces its picture for every item that lands.
#pragma once

#include <optional>

#include "engine/animation/tweens/tween.h"
#include "engine/audio/sound_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ALevelGoal;
class TargetWinElements;
class UiImage;
class UiText;

class TargetCounter : public Behaviour {
 public:
  static constexpr float kBounceUpSeconds = 0.08f;
  static constexpr float kBounceDownSeconds = 0.14f;

  Ref<TargetWinElements> WinElementsDefault;
  Ref<TargetWinElements> WinElementsOnField;
  float preferredWidth = 150;
  float preferredWidthOnField = 112;
  /// Where the items that fly to this goal land.
  Ref<Node> NodeTarget;
  Ref<UiImage> ImageOfTarget;
  Ref<Node> LoseCounterGroup;
  Ref<UiText> LoseCounter_Counter;
  Ref<UiImage> LoseCounter_CheckMark;
  SpriteRef CompleteMarkImage;
  SpriteRef CrossMarkImage;
  SoundRef collectSound;
  /// The goal that it shows.
  Ref<ALevelGoal> Mode;

  void SetGoal(ALevelGoal& goal);

  /// `value` is what is still to collect and `maxValue` the total. Without `completed` the lose-screen mark stays.
  void ShowValue(int value, int maxValue, std::optional<bool> completed = {});
  /// The lose-screen look's collected/total, with the collected part coloured.
  void ShowDoubleValue(int firstValue, int secondValue, bool completed);

  bool IsCompleted() const;
  void SetCompleted(bool isCompleted);
  void CompleteGoalParticlePlay();
  /// One bounce at a time: a request while one runs is dropped, sound included.
  void PlayBounceEffect();
  /// Switches to the lose-screen look for good.
  void ChangeCounterMode();
  void SwapCheckMark(bool completed);

  bool OnField() const { return onField; }
  void SetOnField(bool isOnField) { onField = isOnField; }
  TargetWinElements& WinElements() const;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnDestroy() override;

  Tween _bounceEffectSequence;
  float _bounceScale = 1.15f;
  bool onField = false;
};

}  // namespace ember

/// One row of the quest window: a visible active task's title, description, icon and price, and its pay button (the
/// video button for the video quest). A chain of stages shares one row, which moves on to each stage in turn and shows
/// "n/m"; once the last stage is done the row fills its check mark and slides out.
///
/// The row's interface entity, named with the task's id, holds `QuestTaskView`, `Button` and `QuestReference`; a press
/// sets `Click` there for the tap system. Rows animate when they are enabled, that is when the window opens.
#pragma once

#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class GameUIEntity;
class LocalizedText;
class QuestsEntity;
class ResourceRoot;
class UiImage;
class UiSlider;
class UiText;
struct QuestTaskDescription;

class QuestTaskView final : public InjectableBehavour {
 public:
  static constexpr float _waitPopupTime = 0.4f;
  static constexpr float _waitTaskTime = 2.0f;
  static constexpr float _scaleTime = 0.25f;

  Vec3 _smallScale{0.75f, 0.75f, 0.75f};
  Ref<UiText> TaskNameLabel;
  Ref<LocalizedText> TaskNameLocalization;
  Ref<LocalizedText> TaskDescLocalization;
  Ref<UiText> StarNumber;
  Ref<UiImage> Icon;
  Ref<Node> _finishPosition;
  Ref<Node> _buttonGameObject;
  Ref<Node> _AdsButtonGameObject;
  Ref<UiSlider> _slider;
  Ref<UiText> _stagesValue;
  Ref<UiImage> _checkMark;
  Ref<Node> _stageSliderContainer;
  Ref<Node> _Description;
  /// What slides out when the task is done; the row itself unless the template names a part of it.
  Ref<Node> _transform;
  std::string questTitleIdStore;
  std::string questDescIdStore;

  /// True while the row fills its check mark and slides out.
  bool isCompleteAnimationPlaying = false;

  /// Binds the row to a task, which must have a description.
  void UpdateQuest(QuestsEntity& questsEntity);
  void UpdateQuestTaskDescription(const QuestTaskDescription& description, const ResourceRoot* resourceRoot);
  /// A key without a category is one of "Local/". An empty description hides it.
  void SetText(const std::string& locId, const std::string& descID);
  /// Keeps the task's keys, so that the row shows them again whenever it is enabled.
  void StoreTexts(const QuestTaskDescription& description);

  /// The press on the row's button.
  void OnClick();
  /// The paid start: the stars fly from the counter to the row, and then the task is started.
  void ShowStarsAnimation(QuestsEntity& questEntity);
  /// The task is done: the video row goes at once, any other row the next time the window opens.
  void Complete();
  /// Ends a running completion, which destroys the row.
  void CheckDestroyCompleted();
  /// The task did not play to its end, and may be paid for again.
  void Unblock();

  int StageIndex() const { return _stageIndex; }
  int LinkedTaskCount() const { return _linkedTaskCount; }
  bool IsBlocked() const { return _isBlocked; }

  /// Also lists the action "OnClick".
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;

  bool IsAdsRow() const;
  bool IsMultiStage() const { return _linkedTaskCount > 0; }
  float StageShare() const;
  void PlayAppear();
  void PlayCompleteAnimation();
  void FinishCompletion();
  void MoveAdsRowToBottom();

  Ref<GameUIEntity> _entity;
  int _stageIndex = 0;
  int _linkedTaskCount = 0;
  bool _isBlocked = false;
  TweenSequence _sequence;
};

}  // namespace ember

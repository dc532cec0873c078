/*
 * Binds a task to its row and interface entity, fills in what the row shows, and plays its
 * appearance and completion. UpdateQuest must come first: it sets the entity and the stage numbers
 * that the other steps read, and OnEnable does nothing without them. On enabling, the task's flags
 * choose between appearing, completing and simply restoring the slider. A press only marks the
 * interface entity; ShowStarsAnimation then blocks further presses until Unblock or a new
 * appearance lifts the block. Completion ends in FinishCompletion, which destroys both the
 * interface entity and the row's node.
 */
#include "town/quests/window/quest_task_view.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/data/field_types.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_description.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

constexpr float kStageMoveSeconds = 0.5f;
constexpr float kCheckFillSeconds = 0.5f;
constexpr float kSlideOutSeconds = 1.0f;

// A slash anywhere marks a key that already has its category. An empty key has none and would come
// out as the bare prefix, so SetText must not pass an empty description here.
std::string WithCategory(const std::string& key) {
  return key.find('/') == std::string::npos ? std::string(LocalizationWrapper::KeyPrefix) + key : key;
}

// Reads the flag on the rows' interface entities, not on the tasks. PlayAppear uses it to hold a
// new row back for 2 seconds instead of 0.4.
bool SomeRowIsCompleted(const Contexts& contexts) {
  for (const GameUIEntity& row : contexts.gameUI.Group(GameUIMatcher::QuestTaskView()).Entities()) {
    if (row.isCompleted()) return true;
  }
  return false;
}

}  // namespace

void QuestTaskView::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("_smallScale", _smallScale);
  fields("TaskNameLabel", TaskNameLabel);
  fields("TaskNameLocalization", TaskNameLocalization);
  fields("TaskDescLocalization", TaskDescLocalization);
  fields("StarNumber", StarNumber);
  fields("Icon", Icon);
  fields("_finishPosition", _finishPosition);
  fields("_buttonGameObject", _buttonGameObject);
  fields("_AdsButtonGameObject", _AdsButtonGameObject);
  fields("_slider", _slider);
  fields("_stagesValue", _stagesValue);
  fields("_checkMark", _checkMark);
  fields("_stageSliderContainer", _stageSliderContainer);
  fields("_Description", _Description);
  fields("_transform", _transform);
  fields.Action("OnClick", this, &QuestTaskView::OnClick);
}

void QuestTaskView::UpdateQuest(QuestsEntity& questsEntity) {
  if (!questsEntity.hasQuestTaskDescription()) {
    throw std::invalid_argument("QuestsEntity should have questTaskDescription");
  }
  const QuestTaskDescription& description = *questsEntity.questTaskDescription().value;
  GameUIContext& ui = _contexts->gameUI;
  // Looked up by the task's id first, so binding the same task again reuses its entity rather than
  // adding a second one of the same name.
  Ref<GameUIEntity> entity = ui.GetEntityWithName(description.Id);
  if (!entity) {
    entity = &ui.CreateEntity();
    entity->AddName(description.Id);
  }
  entity->ReplaceQuestTaskView(this);
  entity->SetButton(true);
  entity->ReplaceQuestReference(&questsEntity);
  // A row that moves on to a later stage leaves the earlier one's entity behind.
  if (_entity && _entity != entity && _entity->hasQuestTaskView() && _entity->questTaskView().value == this) {
    // Only the view component goes, and only where it still points at this row: an entity that
    // another row has taken over keeps its view.
    _entity->RemoveQuestTaskView();
  }
  // IsAdsRow reads the name from this entity, so it has to be set before the check below.
  _entity = entity;

  if (IsAdsRow()) {
    if (_buttonGameObject) _buttonGameObject->SetActive(false);
    if (_AdsButtonGameObject) {
      _AdsButtonGameObject->SetActive(true);
      // From here on the video button stands in for the pay button, so the code that hides or
      // shows the button need not ask which kind of row it is. When the row is bound again both
      // names mean one node, turned off and then on, so it ends up shown.
      _buttonGameObject = _AdsButtonGameObject;
    }
  }
  const ResourceRoot* resources =
      _contexts->assets.hasResourceRoot() ? _contexts->assets.resourceRoot().value.Get() : nullptr;
  UpdateQuestTaskDescription(description, resources);
  MoveAdsRowToBottom();
}

void QuestTaskView::UpdateQuestTaskDescription(const QuestTaskDescription& description,
                                               const ResourceRoot* resourceRoot) {
  SetText(description.TitleId, description.DescriptionId);
  if (StarNumber) StarNumber->text = std::to_string(description.RequiredStars);
  if (Icon && resourceRoot && resourceRoot->SpriteManager.Get()) {
    Icon->sprite = resourceRoot->SpriteManager->ById(description.IconId);
  }
  const std::vector<std::string>& stages = description.LinkedTasks;
  if (_stageSliderContainer) _stageSliderContainer->SetActive(!stages.empty());
  if (stages.empty()) {
    // A row that showed a chain before must lose its numbers, or IsMultiStage would go on treating
    // it as one.
    _stageIndex = 0;
    _linkedTaskCount = 0;
    return;
  }
  // A chain that does not name its own stage is shown as at its start.
  const auto own = std::ranges::find(stages, description.Id);
  // The index counts the stages before this one. With stages a, b, c and task b it is 1 of 3: the
  // label reads "1/3" and StageShare gives about 0.33.
  _stageIndex = own == stages.end() ? 0 : static_cast<int>(own - stages.begin());
  _linkedTaskCount = static_cast<int>(stages.size());
  if (_stagesValue) _stagesValue->text = fmt::format("{}/{}", _stageIndex, _linkedTaskCount);
}

void QuestTaskView::SetText(const std::string& locId, const std::string& descID) {
  if (TaskNameLocalization) TaskNameLocalization->SetKey(WithCategory(locId));
  if (_Description) _Description->SetActive(!descID.empty());
  if (TaskDescLocalization && !descID.empty()) TaskDescLocalization->SetKey(WithCategory(descID));
}

// OnEnable hands these keys to SetText, over whatever UpdateQuest has shown. A row bound to
// another task therefore needs them stored again before it is next enabled.
void QuestTaskView::StoreTexts(const QuestTaskDescription& description) {
  questTitleIdStore = description.TitleId;
  questDescIdStore = description.DescriptionId;
}

bool QuestTaskView::IsAdsRow() const { return _entity && _entity->name().value == QuestConfiguration::ADS_QUEST_ID; }

// Stage 2 of 4 gives 0.5. The index stays below the count, so the share never reaches 1; only the
// completion animation fills the slider. The check on the count also keeps a row without stages
// from dividing by zero.
float QuestTaskView::StageShare() const {
  return _linkedTaskCount > 0 ? static_cast<float>(_stageIndex) / static_cast<float>(_linkedTaskCount) : 0.0f;
}

void QuestTaskView::OnEnable() {
  if (!_entity || !_contexts) return;
  const Ref<QuestsEntity> task = _entity->hasQuestReference() ? _entity->questReference().value : nullptr;
  // The order matters: a new task appears even if it also counts as finished. A finished one is
  // completed or no longer active, but not if it is marked started, since that row must stay.
  if (task && task->isNew()) {
    PlayAppear();
  } else if (task && (task->isCompleted() || !task->isActive()) && !task->isStarted()) {
    PlayCompleteAnimation();
  } else if (IsMultiStage() && _slider) {
    _slider->SetValue(StageShare());
  }
  SetText(questTitleIdStore, questDescIdStore);
  MoveAdsRowToBottom();
}

void QuestTaskView::PlayAppear() {
  isCompleteAnimationPlaying = false;
  _isBlocked = false;
  if (_checkMark) _checkMark->fillAmount = 0;
  // Cleared before the row is switched off and on again below; otherwise enabling it a second time
  // would start the appearance over.
  _entity->questReference().value->SetNew(false);

  // Only the first stage pops in. On later stages the row is already in place, so just its slider
  // moves.
  if (_stageIndex == 0) {
    Node& row = GetNode();
    row.SetLocalScale(_smallScale);
    const float wait = SomeRowIsCompleted(*_contexts) ? _waitTaskTime : _waitPopupTime;
    row.SetActive(false);
    Tweens::After(this, wait, [this] {
      GetNode().SetActive(true);
      Tweens::Scale(GetNode(), 1.0f, _scaleTime);
    });
  }
  if (IsMultiStage()) {
    if (_buttonGameObject) _buttonGameObject->SetActive(true);
    const float share = StageShare();
    // At the first stage the slider jumps to 0 after the pause; at a later one it glides for half
    // a second from where it stood.
    const float seconds = _stageIndex == 0 ? 0.0f : kStageMoveSeconds;
    if (_slider) {
      Tweens::Between<float>(*_slider, _slider->value, share, seconds, [slider = _slider](float value) {
        if (slider) slider->SetValue(value);
      }).Delayed(_waitPopupTime);
    }
  }
}

void QuestTaskView::PlayCompleteAnimation() {
  // Both OnEnable and Complete can lead here. A second sequence would replace the first in
  // _sequence and finish the row twice.
  if (isCompleteAnimationPlaying) return;
  isCompleteAnimationPlaying = true;
  if (_buttonGameObject) _buttonGameObject->SetActive(false);

  // With a check mark the timeline is 0.4 s of pause, 0.5 s of filling and 1 s of sliding, 1.9 s
  // in all. The slider fills alongside the check mark.
  TweenSequence sequence(*this);
  sequence = sequence.AppendPause(_waitPopupTime);
  if (_checkMark) sequence = sequence.Append(Tweens::Fill(*_checkMark, 1.0f, kCheckFillSeconds));
  if (IsMultiStage()) {
    // Written out in full because the index stops one short of the count: the last of three stages
    // reads "2/3" until now.
    if (_stagesValue) _stagesValue->text = fmt::format("{}/{}", _linkedTaskCount, _linkedTaskCount);
    if (_slider) {
      const float seconds = _stageIndex == 0 ? 0.0f : kCheckFillSeconds;
      sequence = sequence.Join(
          Tweens::Between<float>(*_slider, _slider->value, 1.0f, seconds, [slider = _slider](float value) {
            if (slider) slider->SetValue(value);
          }));
    }
  }
  Node& row = _transform ? *_transform : GetNode();
  // One full width to the left: a row 600 wide at x = 0 ends at x = -600.
  const Vec2 out = row.AnchoredPosition() - Vec2(row.Size().x, 0);
  sequence = sequence.Append(Tweens::MoveAnchored(row, out, kSlideOutSeconds).Eased(Ease::InBack));
  _sequence = sequence;
  // The cleanup hangs on the end of the sequence, so it also runs when CheckDestroyCompleted cuts
  // the animation short.
  _sequence.WhenGone(this, [this] { FinishCompletion(); });
}

void QuestTaskView::FinishCompletion() {
  isCompleteAnimationPlaying = false;
  if (_entity) {
    _entity->Destroy();
    _entity = nullptr;
  }
  GetNode().Destroy();
}

void QuestTaskView::CheckDestroyCompleted() {
  if (_sequence.IsAlive()) _sequence.Complete();
}

void QuestTaskView::Complete() {
  if (IsAdsRow()) PlayCompleteAnimation();
}

void QuestTaskView::Unblock() {
  _isBlocked = false;
  if (_buttonGameObject) _buttonGameObject->SetActive(true);
}

// Every binding and enabling runs this over all the siblings, so the video row returns to the end
// whichever row was added or shown last.
void QuestTaskView::MoveAdsRowToBottom() {
  Node* parent = GetNode().Parent();
  if (!parent) return;
  for (Node* sibling : parent->Children()) {
    const QuestTaskView* row = sibling->Get<QuestTaskView>();
    if (row && row->IsAdsRow()) sibling->SetAsLastSibling();
  }
}

void QuestTaskView::OnClick() {
  if (!_entity || !_contexts) return;
  // The video row takes a press only when a video is available and the network is reachable;
  // otherwise the press is dropped without a trace.
  if (IsAdsRow()) {
    const PluginsContext& plugins = _contexts->plugins;
    const bool hasVideo = plugins.hasIronSourceAds() && plugins.ironSourceAds().value &&
                          plugins.ironSourceAds().value->IsVideoAvailable();
    const bool canWatch = hasVideo && CurrentPlatform().GetDevice().IsNetworkReachable();
    if (!canWatch) return;
    if (FirebaseManager* analytics = Analytics()) analytics->ADQuestsScreen();
  }
  // While the stars are flying a second press sets no click.
  if (!_isBlocked) _entity->SetClick(true);
}

// The task must have a description, since its price is read unchecked. The task starts only when
// the stars have landed, or at once if it is free or there is no panel to launch them from.
void QuestTaskView::ShowStarsAnimation(QuestsEntity& questEntity) {
  _isBlocked = true;
  const int price = questEntity.questTaskDescription().value->RequiredStars;
  const Ref<QuestsEntity> task = &questEntity;
  // Holds references to the row and the task and checks both, as either may be gone by the time
  // the stars land. The task is started even without the row.
  const auto start = [self = Ref(this), task] {
    if (self && self->_buttonGameObject) self->_buttonGameObject->SetActive(false);
    if (task) task->SetStarted(true);
  };
  const Ref<TopPanel> panel = _contexts->gameUI.hasTopPanel() ? _contexts->gameUI.topPanel().value : nullptr;
  if (price < 1 || !panel) return start();
  const Vec3 finish = _finishPosition ? _finishPosition->Position() : GetNode().Position();
  panel->LaunchStars(price, finish).Subscribe(panel.Get(), {.onComplete = start});
}

}  // namespace ember

/*
 * Prepares the window each time it opens: it finishes leftover animations, decides on the video
 * quest, scrolls to the top and shows the day's progress, number, art and end of content. Most of
 * that is read from the player's active quest state, while the video quest's cooldown, count and
 * reset time live in the preferences. The progress animation is kept in _sequence, which has to be
 * finished or dropped before another takes over the slider. Closing finishes the animations again
 * and releases the input blocker taken on opening.
 */
#include "town/quests/window/quest_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_scroll_view.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/meta_common_settings.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/time/server_time.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/window/quest_task_view.h"
#include "ui/buttons/base_button.h"
#include "ui/hud/hud_buttons.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kProgressDelaySeconds = 0.5f;
constexpr float kProgressMoveSeconds = 1.0f;
/// The gift's animator: its one state, and the flag that tells that the day's reward waits.
constexpr const char* kGiftState = "GiftQuest";
constexpr const char* kGiftAnimatingFlag = "isAnimate";
// Holds minutes since the epoch, to be compared with CooldownMinutes, whereas kNextResetKey holds
// seconds. Mixing the two units would break the cooldown or the daily reset.
constexpr const char* kLastVideoKey = "free_coins_task_last";
constexpr const char* kWatchTimesKey = "watch_times";
constexpr const char* kNextResetKey = "next_time_for_reset";
/// The video quest's day begins at ten in the morning, local time.
constexpr int kResetHour = 10;
/// The two last tasks of a day are its closing scenes, which leave the progress at its start.
constexpr int kClosingTasks = 2;
const Rgba kWhite{1, 1, 1, 1};

// Without a server clock the device's UTC time stands in, so callers get a time in either case.
DateTime GameNow() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? clock->Now() : DateTime::UtcNow();
}

double SecondsSinceEpoch(DateTime time) { return (time - ServerTime::Epoch).TotalSeconds(); }

/// The next ten o'clock in the morning, local time, on the game clock.
DateTime NextReset() {
  // At 08:00 tomorrow's ten o'clock is 26 hours away, more than a day, so the target is today's, 2
  // hours on. At 15:00 it is 19 hours away and stays. At exactly 10:00 it is 24 hours away, which
  // is not more, so the next day's is taken.
  const DateTime localNow = DateTime::LocalNow();
  const DateTime tomorrow = localNow.Date() + TimeSpan::FromHours(24 + kResetHour);
  const DateTime target = tomorrow - localNow > TimeSpan::FromHours(24) ? tomorrow - TimeSpan::FromHours(24) : tomorrow;
  // Only the length of the wait comes from the local clock. Added to the game clock, it gives a
  // moment that DecideAdsQuest can compare with GameNow.
  return GameNow() + (target - localNow);
}

void ResetVideoQuest() {
  Preferences& prefs = Prefs();
  // The three values describe one day and are changed together. A last time of "0" puts the
  // cooldown far in the past, and its presence keeps the first-run branch of DecideAdsQuest from
  // being taken again.
  prefs.ChangeTogether([&] {
    prefs.SetString(kNextResetKey, fmt::format("{}", SecondsSinceEpoch(NextReset())));
    prefs.SetString(kLastVideoKey, "0");
    prefs.SetInt(kWatchTimesKey, 0);
  });
}

// A missing or unreadable value counts as 0. For the reset time that means a moment long past, so
// the next decision starts a new day.
double StoredNumber(const char* key) { return ParseNumber<double>(Prefs().GetAsText(key)).value_or(0); }

// Two different counts meet here: `completed` and `all` cover visible tasks only, while `index`
// and `length` are places in the whole chapter, hidden and empty entries included.
struct ChapterProgress {
  int completed = 0;
  int all = 0;
  int index = 0;
  int length = 0;

  // In a chapter of 8 the places 0 to 5 come before the close, and 6 and 7 are the closing scenes.
  bool IsBeforeTheClose() const { return index < length - kClosingTasks; }
  /// A day with a single visible task has nothing to count: it shows as done.
  float Target() const {
    if (!IsBeforeTheClose()) return 0;
    return all > 0 ? static_cast<float>(completed) / static_cast<float>(all) : 1.0f;
  }
  bool IsFull() const { return completed == all && IsBeforeTheClose(); }
};

// Gives nothing when the last completed task is unknown, has no parent or belongs to no known
// chapter; the caller then leaves the bar alone.
std::optional<ChapterProgress> ProgressOf(const QuestsContext& quests, const std::string& lastCompleted) {
  const Ref<QuestsEntity> last = quests.GetEntityWithId(lastCompleted);
  if (!last || !last->hasParentQuestId()) return std::nullopt;
  const QuestsContext::Chapter* chapter = quests.GetChapter(last->parentQuestId().value);
  if (!chapter) return std::nullopt;

  ChapterProgress progress;
  progress.length = static_cast<int>(chapter->size());
  int visible = 0;
  for (int position = 0; position < progress.length; ++position) {
    const Ref<QuestsEntity>& task = (*chapter)[position];
    if (!task) continue;
    // Noted before the visibility check, because the last completed task may itself be a hidden
    // one.
    if (task.Get() == last.Get()) progress.index = position;
    if (!task->hasQuestTaskDescription() ||
        QuestHelper::IsInvisibleInQuestWindow(*task->questTaskDescription().value)) {
      continue;
    }
    ++visible;
    if (task->isCompleted()) ++progress.completed;
  }
  // One visible task is left out of the count, so the bar is full while that one is still open:
  // with 6 visible tasks, 3 completed show as 0.6 and 5 as full.
  progress.all = visible - 1;
  return progress;
}

}  // namespace

Ref<QuestWindow> GameUIContext::QuestWindow() {
  Contexts& contexts = Contexts::sharedInstance();
  return contexts.HasPopup("QuestWindow") ? contexts.GetPopup<ember::QuestWindow>() : nullptr;
}

void QuestWindow::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("QuestTaskViewPrefab", QuestTaskViewPrefab);
  fields("slider", slider);
  fields("rewardButton", rewardButton);
  fields("rewardText", rewardText);
  fields("QuestTabButton", QuestTabButton);
  fields("PhotosTabButton", PhotosTabButton);
  fields("AlbumTabButton", AlbumTabButton);
  fields("tabSelectedFontColor", tabSelectedFontColor);
  fields("QuestTaskViewRoot", QuestTaskViewRoot);
  fields("GameOverText", GameOverText);
  fields("Tabs", Tabs);
  fields("dayNum", dayNum);
  fields("glowImage", glowImage);
  fields("giftIcon", giftIcon);
  fields("artImage", artImage);
  fields("ScrollRect", ScrollRect);
}

std::string_view QuestWindow::openSoundName() const { return MusicPlayer::openQuestWindowKey; }
std::string_view QuestWindow::closeSoundName() const { return MusicPlayer::closeQuestWindowKey; }

void QuestWindow::OnValidate() {
  BasePopup::OnValidate();
  // With this fallback the rows' parent can be the window itself, so code that moves or hides the
  // parent has to rule that case out first.
  if (!QuestTaskViewRoot) QuestTaskViewRoot = &GetNode();
}

QuestTaskView& QuestWindow::CreateRow() {
  Node& root = *QuestTaskViewRoot;
  QuestTaskView& row = QuestTaskViewPrefab.Instantiate(&root);
  // The count already includes the new row, so the first one under an empty parent ends in 1. A
  // number can come up again after rows have been destroyed, so the name is no unique key.
  row.GetNode().name += std::to_string(root.ChildCount());
  return row;
}

void QuestWindow::DoAwake() {
  if (rewardText) rewardText->SetActive(false);
  // The player cannot press the reward button; ShowChapterProgress triggers its action when the
  // day's bar is full.
  if (rewardButton) rewardButton->interactable = false;
  if (glowImage) glowImage->SetActive(false);
  AnimateGift(false);
}

void QuestWindow::DoEnable() {
  ChangeTab(_currentTab);
  AnimateGift(false);
  if (FirebaseManager* analytics = Analytics()) analytics->OpenQuestsWindow();
}

void QuestWindow::ChangeTab(int index) {
  // A refused change returns before _currentTab is touched, so the remembered tab stays the one
  // last shown. The index is not checked against the tabs: one outside their range hides every
  // body.
  if (!Entity || Entity->isBlocked() || (_contexts && _contexts->GlobalButtonsBlocking)) return;
  _currentTab = index;
  for (int tab = 0; tab < static_cast<int>(Tabs.size()); ++tab) {
    const Ref<TabDescription>& description = Tabs[tab];
    if (!description) continue;
    if (description->Body) description->Body->SetActive(tab == index);
    if (description->HeaderTitle) description->HeaderTitle->SetActive(tab == index);
  }
  // A second pass, after all the bodies have been switched, so that the colour follows what is
  // really shown. A tab without a body gets white even when it is chosen.
  for (const Ref<TabDescription>& description : Tabs) {
    if (!description) continue;
    // Searches inactive nodes too, since the pass above may just have switched the header off.
    UiText* header = description->GetNode().GetInChildren<UiText>(Among::All);
    if (header) header->color = description->Body && description->Body->IsActive() ? tabSelectedFontColor : kWhite;
  }
}

void QuestWindow::TabButtonsActive(bool active) {
  for (const Ref<TabButton>& tab : {QuestTabButton, PhotosTabButton, AlbumTabButton}) {
    if (tab && tab->Button) tab->Button->interactable = active;
  }
}

void QuestWindow::ForceChangeProgressBar(float value, float time) {
  // The running progress animation is dropped, not completed, so that it neither pulls the slider
  // its own way nor goes on to light the gift.
  _sequence.Kill();
  if (slider) {
    if (time <= 0) {
      slider->SetValue(value);
    } else {
      // This movement is not kept in _sequence, so KillAnimations does not cut it short.
      Tweens::Between<float>(*slider, slider->value, value, time, [bar = slider](float share) {
        if (bar) bar->SetValue(share);
      });
    }
  }
  if (glowImage) glowImage->SetActive(false);
  AnimateGift(false);
}

void QuestWindow::AnimateGift(bool isAnimate) {
  if (!giftIcon) return;
  giftIcon->SetEnabled(true);
  // The flag and the speed are set together because IsGiftAnimating asks for both.
  giftIcon->SetFlag(kGiftAnimatingFlag, isAnimate);
  giftIcon->speed = isAnimate ? 1.0f : 0.0f;
  // Stilled, it stands at the start of its sway rather than wherever the sway had come to.
  if (!isAnimate && giftIcon->LengthOf(kGiftState)) giftIcon->Play(kGiftState);
}

bool QuestWindow::IsGiftAnimating() const {
  return giftIcon && giftIcon->IsFlagSet(kGiftAnimatingFlag) && giftIcon->speed > 0;
}

void QuestWindow::KillAnimations() {
  // Completed rather than killed, so the bar ends at its target instead of halfway. Rows caught
  // while sliding out are likewise brought to their end, which removes them.
  if (_sequence.IsAlive()) _sequence.Complete();
  if (!QuestTaskViewRoot) return;
  for (Node* child : QuestTaskViewRoot->Children()) {
    if (QuestTaskView* row = child->Get<QuestTaskView>()) row->CheckDestroyCompleted();
  }
}

void QuestWindow::OnOpenAction() {
  BasePopup::OnOpenAction();
  // Comes before ShowChapterProgress, which starts a new sequence; run afterwards, it would finish
  // that one at once.
  KillAnimations();
  DecideAdsQuest();
  ScrollToTop();
  // The check keeps the window to a single blocker even if it is opened twice without a closing
  // between.
  if (Entity && !Entity->hasInputEntityReference() && _contexts) {
    Entity->AddInputEntityReference(&_contexts->input.CreateInputBlocker());
  }
  ShowChapterProgress();
  ShowDayAndArt();
  ShowEndOfContent();
}

void QuestWindow::OnCloseAction() {
  BasePopup::OnCloseAction();
  KillAnimations();
  if (Entity && Entity->hasInputEntityReference()) {
    // Destroyed before the reference is dropped, for the window has no other hold on it and input
    // would stay blocked.
    if (const Ref<InputEntity> blocker = Entity->inputEntityReference().value) blocker->Destroy();
    Entity->RemoveInputEntityReference();
  }
  if (_contexts && _contexts->gameUI.hasNewspaperButton()) {
    if (const Ref<GameUIEntity> button = _contexts->gameUI.newspaperButton().value) button->SetOpen(false);
  }
}

void QuestWindow::ScrollToTop() {
  if (ScrollRect) ScrollRect->SetNormalizedPosition({0, 0});
  // Skipped when the rows' parent is the window itself, as that would shift the whole popup. Only
  // the height is reset; x stays as it was.
  if (QuestTaskViewRoot && QuestTaskViewRoot.Get() != &GetNode()) {
    const Vec2 at = QuestTaskViewRoot->AnchoredPosition();
    QuestTaskViewRoot->SetAnchoredPosition({at.x, 0});
  }
}

void QuestWindow::DecideAdsQuest() {
  if (!_contexts) return;
  const ConfigurableRoot* configurable =
      _contexts->assets.hasConfigurableRoot() ? _contexts->assets.configurableRoot().value.Get() : nullptr;
  if (!configurable || !configurable->MetaSettings.Get()) return;
  const ADWatchTaskData& settings = configurable->MetaSettings->MetaCommon().AdWatchTaskData;
  // Below the minimum level, or where ads are not possible, the task keeps whatever state it had.
  if (!Contexts::AdCanBePossible() || Contexts::Match3Level() < settings.MinLevel) return;

  const DateTime now = GameNow();
  bool ready = true;
  if (Prefs().HasKey(kLastVideoKey)) {
    const double minutesNow = (now - ServerTime::Epoch).TotalMinutes();
    // The cooldown must be exceeded, not just reached: with 30 minutes and a last video at minute
    // 1000, minute 1030 is still too early.
    ready = minutesNow - StoredNumber(kLastVideoKey) > settings.CooldownMinutes;
  } else {
    ResetVideoQuest();
  }
  // Once the reset time has come, the quest is offered whatever the cooldown says, and the count
  // starts again from 0.
  if (SecondsSinceEpoch(now) - StoredNumber(kNextResetKey) >= 0) {
    ResetVideoQuest();
    ready = true;
  } else {
    // Within the day both limits apply: the cooldown is over and, with a MaxTimes of 3, the count
    // is at most 2.
    ready = ready && Prefs().GetInt(kWatchTimesKey) < settings.MaxTimes;
  }

  PlayerDataContext& player = _contexts->playerData;
  if (player.hasActiveQuestsStateData()) {
    // Done whether or not the quest is ready, so an earlier completion does not stay on the
    // player's list.
    player.activeQuestsStateData().value->RemoveFromCompleted(QuestConfiguration::ADS_QUEST_ID);
  }
  const Ref<QuestsEntity> task = _contexts->quests.ById(QuestConfiguration::ADS_QUEST_ID);
  if (!task) return;
  // When it is not ready, only an active task is changed. Inactive and completed is the state in
  // which its row, unless marked started, slides out on being enabled.
  if (ready) {
    task->SetActive(true);
    task->SetCompleted(false);
  } else if (task->isActive()) {
    task->SetActive(false);
    task->SetCompleted(true);
  }
}

void QuestWindow::ShowChapterProgress() {
  if (!_contexts || !_contexts->playerData.hasActiveQuestsStateData() || !slider) return;
  const std::optional<ChapterProgress> progress =
      ProgressOf(_contexts->quests, _contexts->playerData.activeQuestsStateData().value->LastCompleted);
  if (!progress) return;

  const float target = progress->Target();
  // Worked out now and carried into the closing call, which runs about 1.5 seconds later and so
  // reflects the day as it was at opening.
  const bool isFull = progress->IsFull();
  _sequence = TweenSequence(*this)
                  .AppendPause(kProgressDelaySeconds)
                  .Append(Tweens::Between<float>(*slider, slider->value, target, kProgressMoveSeconds,
                                                 [bar = slider](float share) {
                                                   if (bar) bar->SetValue(share);
                                                 }))
                  .AppendCall(this, [this, isFull] {
                    if (isFull) {
                      if (rewardButton) {
                        if (BaseButton* button = rewardButton->GetNode().Get<BaseButton>()) button->OnClick();
                      }
                      if (glowImage) glowImage->SetActive(true);
                      AnimateGift(true);
                    } else {
                      if (rewardText) rewardText->SetActive(false);
                      if (glowImage) glowImage->SetActive(false);
                      AnimateGift(false);
                    }
                  });
}

void QuestWindow::ShowDayAndArt() {
  if (!_contexts || !_contexts->playerData.hasActiveQuestsStateData()) return;
  // Before the story has a day of its own, it is on its first.
  if (dayNum) dayNum->text = std::to_string(std::max(1, ActiveQuestsStateData::GetGlobalDay()));
  const std::vector<std::string>& ids = _contexts->playerData.activeQuestsStateData().value->QuestIds;
  if (ids.empty() || !artImage) return;
  // An id that no day knows leaves the art as it was.
  const Ref<QuestsEntity> task = _contexts->quests.GetEntityWithId(ids.back());
  if (!task || !task->hasParentQuestId()) return;
  // The latest task only leads to the day: the picture comes from its parent quest's description.
  const Ref<QuestsEntity> quest = _contexts->quests.GetEntityWithId(task->parentQuestId().value);
  if (!quest || !quest->hasQuestDescription() || !quest->questDescription().value) return;
  artImage->sprite = _contexts->SpriteManager().ById(quest->questDescription().value->IconId);
}

void QuestWindow::ShowEndOfContent() {
  if (!_contexts || !_contexts->playerData.hasActiveQuestsStateData()) return;
  // The town's own configuration: the one that the puzzle hands over exists only once a level has been played.
  const ResourceRoot* resources =
      _contexts->assets.hasResourceRoot() ? _contexts->assets.resourceRoot().value.Get() : nullptr;
  const std::string& lastBlock =
      resources && resources->GameConfig ? resources->GameConfig->GetLastQuestBlock() : std::string();
  const std::vector<std::string>& ids = _contexts->playerData.activeQuestsStateData().value->QuestIds;
  // The story is over once the last block is among the player's quests. Without a configuration
  // its name is empty, which counts as not over, so the rows stay in view.
  const bool isOver = !lastBlock.empty() && std::ranges::find(ids, lastBlock) != ids.end();
  if (GameOverText) GameOverText->SetActive(isOver);
  // If the rows' parent is the window itself it is left alone, since hiding it would hide the
  // closing text as well.
  if (QuestTaskViewRoot && QuestTaskViewRoot.Get() != &GetNode()) QuestTaskViewRoot->SetActive(!isOver);
}

}  // namespace ember

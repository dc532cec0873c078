/*
 * Runs the finger that shows a swap, the lesson that hands out a new booster, and the blocking of
 * the booster buttons. The three meet in `tutorStepIsActive`: move help, a booster lesson or a
 * dialogue sets it, and `HideHelp` or the end of a dialogue clears it. A booster lesson waits in a
 * routine for that flag to fall, and only then marks its entry done and saves the unlock. The
 * blocking state is kept apart from the one button left free, so either can change without losing
 * the other.
 */
#include "puzzle/ui/tutorial/tutorial_manager.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/data/field_types.h"
#include "engine/data/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "persistence/data_types.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/a_booster.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/popups/popup.h"
#include "puzzle/ui/prices/rewards_common_collection.h"

namespace ember {
namespace {

constexpr float kPressSeconds = 0.2f;
constexpr float kReleaseSeconds = 0.45f;
// The way back takes this share of `_animTime`. With the default 0.9 seconds that is 0.45, as long
// as the release, and a whole round lasts 0.2 + 0.9 + 0.45 = 1.55 seconds.
constexpr float kReturnShare = 0.5f;

}  // namespace

void TutorialManager::DetailedUnlockInfo::Describe(Fields& fields) {
  fields("type", type);
  fields("unlockOnLevel", unlockOnLevel);
  fields("unlockOnMove", unlockOnMove);
  fields("isCompleted", isCompleted);
  fields("showFingerAnimation", showFingerAnimation);
  fields("moveFingerFrom", moveFingerFrom);
  fields("moveFingerTo", moveFingerTo);
}

void TutorialManager::BoostersUnlockInfo::Describe(Fields& fields) {
  fields("BoostersUnlockInfos", BoostersUnlockInfos);
}

void TutorialManager::TutorialStep::Describe(Fields& fields) {
  fields("helpOnMove", helpOnMove);
  fields("blockInput", blockInput);
}

void TutorialManager::TutorialBlock::Describe(Fields& fields) {
  fields("levelValue", levelValue);
  fields("tutorSteps", tutorSteps);
}

void TutorialManager::BoosterButtonEntry::Describe(Fields& fields) {
  fields("type", type);
  fields("button", button);
}

const TutorialManager::TutorialStep* TutorialManager::TutorialBlock::GetTutorOnCurrentMove(int currentMove) const {
  const auto found = std::ranges::find(tutorSteps, currentMove, &TutorialStep::helpOnMove);
  return found == tutorSteps.end() ? nullptr : &*found;
}

void TutorialManager::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("BoostersTutorInfo", BoostersTutorInfo);
  fields("tutorOnLevels", tutorOnLevels);
  fields("UIButtons", UIButtons);
  fields("BoosterButtons", BoosterButtons);
  fields("FakeBooster", FakeBooster);
  fields("helpFinger", helpFinger);
  fields("TutorMessageWindow", TutorMessageWindow);
  fields("RewardsCollection", RewardsCollection);
  fields("_xOffset", _xOffset);
  fields("_yOffset", _yOffset);
  fields("_animTime", _animTime);
  fields("_fingerDefaultScaleValue", _fingerDefaultScaleValue);
  fields("_fingerTappedScaleValue", _fingerTappedScaleValue);
  fields("_autohide", _autohide);
}

void TutorialManager::OnCreate() {
  Match3Root::OnCreate();
  // Dialogues reach the manager only through this event, which carries true at the start and false
  // at the end.
  Project::DialogueShow->Add(this, [this](bool isStarted) { DialogueHandler(isStarted); });
}

void TutorialManager::OnStart() {
  const int level = LevelAssistant::NumberInPlay();
  // The second check also marks entries done, but it is skipped when the level has a move help.
  haveTutorOnLvl = IsMoveTutorOnCurrentLvl(level) || IsUnlockBoosterOnCurrentLvl(level);
}

void TutorialManager::OnDestroy() {
  _helpMoveFingerSequence.Kill();
  Match3Root::OnDestroy();
}

const TutorialManager::TutorialBlock* TutorialManager::GetTutorLvl(int level) const {
  const auto found = std::ranges::find(tutorOnLevels, level, &TutorialBlock::levelValue);
  return found == tutorOnLevels.end() ? nullptr : &*found;
}

bool TutorialManager::IsUnlockBoosterOnCurrentLvl(int level) {
  auto& entries = BoostersTutorInfo.BoostersUnlockInfos;
  // Only the first open entry of the level is examined. If its booster is unlocked already, this
  // call marks the entry done and answers false; a later call would go on to the next open entry.
  const auto due = std::ranges::find_if(
      entries, [level](const DetailedUnlockInfo& info) { return info.unlockOnLevel == level && !info.isCompleted; });
  if (due == entries.end()) return false;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Without booster data nothing can be judged, so no lesson is due and the entry stays open.
  if (!player.hasBoosterData()) return false;
  const std::shared_ptr<BoosterInfo> owned =
      player.boosterData().value->GetInfo(BoosterData::GetBoosterNameByType(due->type), 0, false);
  if (!owned->IsUnlocked) return true;
  due->isCompleted = true;
  return false;
}

// The pointer leads into the vector, and `WaitingForTutorToComplete` holds such a pointer over
// many frames, so the list must not grow or shrink during a lesson.
TutorialManager::DetailedUnlockInfo* TutorialManager::GetBoosterUnlockInfo(int level) {
  auto& entries = BoostersTutorInfo.BoostersUnlockInfos;
  const auto found = std::ranges::find(entries, level, &DetailedUnlockInfo::unlockOnLevel);
  return found == entries.end() ? nullptr : &*found;
}

void TutorialManager::BoostersAvailabilityCheck(int level) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasBoosterData()) return;
  BoosterData& boosters = *player.boosterData().value;
  for (const DetailedUnlockInfo& info : BoostersTutorInfo.BoostersUnlockInfos) {
    // Strictly below: on level 5 an entry for level 4 is unlocked here, while one for level 5 is
    // left to its lesson.
    if (info.unlockOnLevel < level) boosters.ChangeLock(BoosterData::GetBoosterNameByType(info.type), true, 0);
  }
}

// The move help.

void TutorialManager::ShowMoveHelp(Vec2i slotFrom, Vec2i slotTo) {
  // Sets `tutorStepIsActive` before the event goes out, so listeners already find the step
  // running.
  AnimateMoveHelp(slotFrom, slotTo);
  Project::OnTutorialShow->Raise();
  if (_autohide) StartRoutine(AutoStopHelping());
}

Vec3 TutorialManager::FingerPoint(Vec2i cell) const {
  // With the default offsets, cell (2, 3) gives (3, 2.8): the finger stands to the right of the
  // cell's own coordinates and slightly below.
  return {static_cast<float>(cell.x) + _xOffset, static_cast<float>(cell.y) - _yOffset, 0};
}

void TutorialManager::AnimateMoveHelp(Vec2i from, Vec2i to) {
  // Set even when there is no finger to move, so the step still counts as running until
  // `HideHelp`.
  tutorStepIsActive = true;
  Node* finger = helpFinger.Get();
  if (!finger) return;
  // The finger points in the board's own cell coordinates.
  if (RunTimeData && FieldAssistant().SceneFolder && finger->Parent() != FieldAssistant().SceneFolder.Get()) {
    // This method runs again for every round, so the finger is moved under the board's folder only
    // when it is not there yet. From then on its local position is in cells.
    finger->SetParent(FieldAssistant().SceneFolder.Get(), Keep::LocalPlace);
  }
  finger->SetActive(true);
  // The former sequence has to end before the finger is put back at its start, or both would move
  // it.
  _helpMoveFingerSequence.Kill();
  const Vec3 start = FingerPoint(from);
  finger->SetLocalPosition(start);
  finger->SetLocalScale(_fingerDefaultScaleValue);
  TweenSequence sequence(*finger);
  sequence.Append(Tweens::Scale(*finger, _fingerTappedScaleValue, kPressSeconds));
  sequence.Append(Tweens::MoveLocal(*finger, FingerPoint(to), _animTime));
  // The round repeats by calling this method again from the last leg, so it goes on until the
  // finger is switched off. The return leg and the growth back to full size run together.
  sequence.Append(Tweens::MoveLocal(*finger, start, _animTime * kReturnShare).WhenDone(this, [this, from, to] {
    if (helpFinger && helpFinger->IsActiveSelf()) AnimateMoveHelp(from, to);
  }));
  sequence.Join(Tweens::Scale(*finger, _fingerDefaultScaleValue, kReleaseSeconds));
  _helpMoveFingerSequence = sequence;
}

Routine TutorialManager::AutoStopHelping() {
  while (!Current() || !Current()->Rule().IsInit) co_await NextFrame{};
  // The baseline is read only when the rule is ready. Any change of the count hides the help, as
  // does the end of the session.
  const int moves = Current()->GetMovesCount();
  while (Current() && Current()->GetMovesCount() == moves) co_await NextFrame{};
  HideHelp();
}

void TutorialManager::HideHelp() {
  // Switching the finger off also stops the round from starting anew, since the callback of the
  // last leg checks for it.
  if (Node* finger = helpFinger.Get()) finger->SetActive(false);
  _helpMoveFingerSequence.Kill();
  _helpMoveFingerSequence = {};
  if (RunTimeData) SlotManager().BlockAllSlotsForTutor(false);
  // Frees the buttons only as far as `_onlyFreeBooster` allows: while it names one, the others
  // stay blocked.
  BlockBoosterButtons(false);
  // This is also the signal that `WaitingForTutorToComplete` waits for, so hiding the help ends a
  // booster lesson.
  tutorStepIsActive = false;
}

// The booster buttons.

void TutorialManager::BlockBoosterButtons(bool block) {
  _boosterButtonsBlocked = block;
  const auto flip = [](UiButton& button, bool blocks) {
    // Writes only when the state differs: a button already in the wanted state is not touched.
    if (button.interactable == blocks) button.interactable = !blocks;
  };
  const UiButton* onlyFree = _onlyFreeBooster.Get();
  for (const Ref<UiButton>& ref : UIButtons) {
    UiButton* button = ref.Get();
    if (!button) continue;
    // With `block` true even the named button is blocked. With `block` false and a button named,
    // that one is free and the rest are blocked; with none named, all are free.
    const bool blocks = block || (onlyFree && button != onlyFree);
    flip(*button, blocks);
    const Node& node = button->GetNode();
    // Buttons that sit directly under a listed button share its state; deeper ones are not
    // reached.
    for (int index = 0; index < node.ChildCount(); ++index) {
      if (UiButton* inner = node.Child(index).Get<UiButton>()) flip(*inner, blocks);
    }
  }
}

void TutorialManager::KeepOnlyBoosterFree(UiButton* button) {
  if (_onlyFreeBooster.Get() == button) return;
  _onlyFreeBooster = button;
  // Applies the last requested state again under the new exception, so naming a button does not
  // lift a block that is in force.
  BlockBoosterButtons(_boosterButtonsBlocked);
}

UiButton* TutorialManager::GetBoosterBtn(BoosterType type) const {
  // Only these three kinds have a button here; for another kind the result is null even if the
  // list has an entry for it.
  if (type != BoosterType::Zivaver && type != BoosterType::Sling && type != BoosterType::Glove) return nullptr;
  const auto found = std::ranges::find(BoosterButtons, type, &BoosterButtonEntry::type);
  return found == BoosterButtons.end() ? nullptr : found->button.Get();
}

int TutorialManager::GetIndexBoosterButton(BoosterType type) const {
  const UiButton* button = GetBoosterBtn(type);
  // The result is -1 both when the kind has no button and when its button is missing from
  // `UIButtons`.
  if (!button) return -1;
  const auto found =
      std::ranges::find_if(UIButtons, [button](const Ref<UiButton>& ref) { return ref.Get() == button; });
  return found == UIButtons.end() ? -1 : static_cast<int>(found - UIButtons.begin());
}

void TutorialManager::ShowTutorMessage(bool state) {
  TutorMessagePopup* message = TutorMessageWindow.Get();
  if (!message) return;
  if (state) {
    message->Show();
  } else {
    message->Hide();
  }
}

void TutorialManager::DialogueHandler(bool isStarted) {
  SessionInfo* session = Current();
  // A swap that the player began while the dialogue went away leads its own turn, reactions and all.
  const auto* swaps = session ? dynamic_cast<const MatchThreeSwapRule*>(&session->Rule()) : nullptr;
  const bool isSwapping = swaps && swaps->IsSwapping();
  // Reads `tutorStepIsActive` before it is overwritten below, as the question is whether a step
  // was running until now. The turn skips its reactions during a step, so a rule left in `Wait` is
  // sent to `Reaction` when the dialogue ends. Without this order the check would never hold.
  if (tutorStepIsActive && !isStarted && session && session->Rule().Mode == PlayingMode::Wait && !isSwapping) {
    session->Rule().Mode = PlayingMode::Reaction;
  }
  tutorStepIsActive = isStarted;
}

// The booster unlock.

int TutorialManager::FreeBoostersFor(const ABooster& booster) const {
  int reward = booster.TutorReward;
  if (RewardsCollection) {
    // A row in the price table wins over the template's own reward, even when the row says zero.
    if (const RewardsBoosterData* row = RewardsCollection->RewardsCommon().GetBooster(booster.KeyInCollection)) {
      reward = row->TutorReward;
    }
  }
  return reward;
}

void TutorialManager::ShowBoosterTutor(DetailedUnlockInfo& info) {
  UiButton* button = GetBoosterBtn(info.type);
  // Both early returns come before anything is changed, so a lesson without a button or booster
  // data leaves no trace.
  if (!button) return;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasBoosterData()) return;
  const std::string id = BoosterData::GetBoosterNameByType(info.type);
  // Climbs from the button and switches on each node that is off, until the node reached is active
  // in the whole scene. Ancestors above that point are active already.
  for (Node* node = &button->GetNode(); node; node = node->Parent()) {
    if (!node->IsActiveSelf()) node->SetActive(true);
    if (node->IsActive()) break;
  }
  button->interactable = true;
  BoosterData& boosters = *player.boosterData().value;
  // The booster counts as unlocked in memory from the start of the lesson; this class saves that
  // only when the lesson ends.
  boosters.GetInfo(id)->IsUnlocked = true;
  // The free boosters are given by spending a negative number: a reward of 3 is passed as -3.
  // Without a template on the button nothing is given, but the lesson still runs.
  BoosterButton* bar = button->GetNode().Get<BoosterButton>();
  const ABooster* booster = bar ? bar->Booster() : nullptr;
  // The inventory keeps a booster under its template's name.
  if (booster) boosters.SpentBooster(booster->Id(), -FreeBoostersFor(*booster));
  if (bar) bar->ActivateTutorUsage();
  tutorStepIsActive = true;
  Project::OnTutorialShow->Raise();
  // The flag must be set before this starts, or the routine would find the step over at once. It
  // takes the id by value and shares ownership of the stock, so both outlive this call.
  StartRoutine(WaitingForTutorToComplete(&info, id, player.boosterData().value));
}

Routine TutorialManager::WaitingForTutorToComplete(DetailedUnlockInfo* info, std::string id,
                                                   std::shared_ptr<BoosterData> taught) {
  while (tutorStepIsActive) co_await NextFrame{};
  // Reached whichever way the flag fell, by `HideHelp` or by the end of a dialogue; the call below
  // clears the finger and the blocks in the second case too.
  info->isCompleted = true;
  HideHelp();
  taught->ChangeLock(id, true, 0);
  // A replay lends the lesson its recorded stock and may give the player's own back before the lesson is over; what
  // was taught to the lent stock is not the player's.
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Compares the pointers and not the contents: only the very stock that was taught may be saved.
  // The entry stays marked done either way.
  if (!player.hasBoosterData() || player.boosterData().value != taught) co_return;
  Extensions::Save(player.CreateBoosterTutorData(), Paths::BoosterTutorDataFilePath());
  player.ReplaceBoosterData(taught);
  player.Save(DataTypes::Resources);
}

}  // namespace ember

/*
 * Runs the help given during one wait for the player's move. Start arms a timer and may open a
 * tutorial; Update flashes the best move once the timer has run out. A tutorial or a hint already
 * shown keeps IsDue false until the next Start, while a dialogue holds it back only as long as it
 * is up. The hint and the tutorial move both refill the rule's move queue through FindMoves and
 * read its top only when that succeeds.
 */
#include "puzzle/rules/matching/move_hint.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "engine/scene/game_time.h"
#include "foundation/log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {

namespace {

/// With this many moves left or fewer, every wait nudges the booster bar.
constexpr int kFewMovesLeft = 5;
/// The first level shows its swap through its dialogue; the move help begins with the second.
constexpr int kFirstMoveTutorialLevel = 2;

}  // namespace

// Both handlers capture this, so the object must stay at its address while the subscriptions last.
MoveHint::MoveHint(MatchThreeSwapRule& rule) : _rule(rule) {
  Project::OnTutorialShow->Add(&_listening, [this] { TutorialShowHandler(); });
  Project::DialogueShow->Add(&_listening, [this](bool isShow) { DialogueHandler(isShow); });
}

// The flags are cleared before the tutorials run, because those set the tutorial flag again. The
// dialogue flag is left as it is, since a dialogue can outlast a wait and its own event clears it.
void MoveHint::Start() {
  _isShowed = false;
  _isTutorial = false;
  _showTime = GameTime::Now() + _rule.HintDelay;
  // A board may be played without a teacher.
  ember::TutorialManager* teacher = _rule.RunTimeData ? _rule.RunTimeData->TutorialManager.Get() : nullptr;
  if (teacher && teacher->haveTutorOnLvl) {
    if (LevelAssistant::NumberInPlay() >= kFirstMoveTutorialLevel) ShowTutorialMove();
    TryToStartBoosterTutor();
  }
  SessionInfo* session = _rule.Current();
  ember::BoosterAssistant* boosters = _rule.RunTimeData ? _rule.RunTimeData->BoosterAssistant.Get() : nullptr;
  if (session && boosters && session->GetMovesCount() <= kFewMovesLeft) boosters->RandomBoosterHintAnimation();
}

// The delay keeps running under a dialogue or a swap, so a hint whose time passed meanwhile is due
// as soon as that ends.
bool MoveHint::IsDue() const {
  return !_isDialogue && !_isTutorial && !_isShowed && GameTime::Now() >= _showTime && !_rule.IsSwapping();
}

void MoveHint::Update() {
  if (!IsDue()) return;
  // Set before the search, so a board without moves is searched once per wait and not on every
  // frame. Such a wait still adds to the hint count.
  _isShowed = true;
  ++Match3InfoAnalytics::Get()._hintCount;
  Log::Message("Start hint");
  if (!FindMoves()) return;

  const Move& best = _rule.Moves.Top();
  std::string cells;
  for (const Ref<ASlotContent>& content : best.Solution->Contents) {
    auto* chip = dynamic_cast<AChip*>(content.Get());
    if (!chip) continue;
    chip->Flashing();
    if (const Slot* slot = chip->GetSlot()) cells += fmt::format(" ({}, {})", slot->X(), slot->Y());
  }
  Log::MessageFormat("hint potential: {0}, contents:{1}", best.Potential, cells);
}

void MoveHint::ShowTutorialMove() {
  ember::TutorialManager& tutorial = _rule.TutorialManager();
  const TutorialManager::TutorialBlock* block = tutorial.GetTutorLvl(LevelAssistant::NumberInPlay());
  SessionInfo* session = _rule.Current();
  if (!block || !session) return;
  const TutorialManager::TutorialStep* step = block->GetTutorOnCurrentMove(session->GetMovesCount());
  if (!step) return;
  // Set before the search, so the idle hint stays off for this wait even when no move is found.
  _isTutorial = true;
  // A board without a move has nothing to show; the queue's top would be a stale entry.
  if (!FindMoves()) return;
  const Move& best = _rule.Moves.Top();
  tutorial.ShowMoveHelp(best.To, best.From);
  if (!step->blockInput) return;
  ember::SlotManager& slots = _rule.SlotManager();
  // Everything is blocked first and the move's two cells are freed after; the other order would
  // block them as well.
  slots.BlockAllSlotsForTutor(true);
  for (const Vec2i& cell : {best.From, best.To}) {
    if (Slot* slot = slots.All.Get(cell)) slot->IsBlockedByTutor = false;
  }
  tutorial.BlockBoosterButtons(true);
}

void MoveHint::TryToStartBoosterTutor() {
  ember::TutorialManager& tutorial = _rule.TutorialManager();
  const int level = LevelAssistant::NumberInPlay();
  TutorialManager::DetailedUnlockInfo* info = tutorial.GetBoosterUnlockInfo(level);
  if (!info || info->isCompleted || !tutorial.IsUnlockBoosterOnCurrentLvl(level)) return;
  _isTutorial = true;
  tutorial.ShowBoosterTutor(*info);
}

// The top is read only after the count, and a top without a solution counts as no move because
// Update dereferences it.
bool MoveHint::FindMoves() {
  _rule.SearchMoves();
  return _rule.Moves.Count() > 0 && _rule.Moves.Top().Solution;
}

}  // namespace ember

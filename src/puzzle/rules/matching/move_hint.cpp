#include "puzzle/rules/matching/move_hint.h"

#include <fmt/format.h>

#include "engine/scene/game_time.h"
#include "foundation/log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"

namespace ember {

namespace {

/// With this many moves left or fewer, every wait nudges the booster bar.
constexpr int kFewMovesLeft = 5;

}  // namespace

MoveHint::MoveHint(MatchThreeSwapRule& rule) : _rule(rule) {
  Project::OnTutorialShow->Add(&_listening, [this] { TutorialShowHandler(); });
  Project::DialogueShow->Add(&_listening, [this](bool isShow) { DialogueHandler(isShow); });
}

void MoveHint::Start() {
  _isShowed = false;
  _isTutorial = false;
  _showTime = GameTime::Now() + _rule.HintDelay;
  // TODO(#7): on a level with a tutorial, from level 2 on, the move tutorial (`ShowTutorialMove`), and the
  // booster-unlock tutorial (`TryToStartBoosterTutor`), as the tutorial manager says.
  SessionInfo* session = _rule.Current();
  if (session && session->GetMovesCount() <= kFewMovesLeft) {
    // TODO(#7): `BoosterAssistant::RandomBoosterHintAnimation`, once the booster bar exists.
  }
}

void MoveHint::Update() {
  if (_isDialogue || _isTutorial || _isShowed || GameTime::Now() < _showTime || _rule.IsSwapping()) return;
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
  // TODO(#7): stop unless the tutorial has a step for the moves left (`TutorialManager::GetTutorLvl`,
  // `TutorialBlock::GetTutorOnCurrentMove`).
  _isTutorial = true;
  // A board without a move has nothing to show; the queue's top would be a stale entry.
  if (!FindMoves()) return;
  // TODO(#7): `TutorialManager::ShowMoveHelp` from the best move's `To` cell to its `From` cell; with a step that
  // blocks input, every cell and the booster buttons blocked but the move's two cells.
}

void MoveHint::TryToStartBoosterTutor() {
  // TODO(#7): `TutorialManager::GetBoosterUnlockInfo` for the level; with one, `_isTutorial` and `ShowBoosterTutor`.
}

bool MoveHint::FindMoves() {
  _rule.Moves.Clear();
  MatchThreeSwapUtils::FindMoves(_rule.Moves, _rule.SlotManager(), _rule.BombMixes, _rule.Squares);
  return _rule.Moves.Count() > 0 && _rule.Moves.Top().Solution;
}

}  // namespace ember

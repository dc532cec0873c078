/*
 * Turns pointer input into swaps that run as routines over several frames, then clears the matches
 * they lead to. A press is remembered until a drag sends it through SwapByPlayer into
 * SwapByPlayerRoutine, which either undoes the swap or ends in AcceptSwap. That spends the move
 * and normally sets the Matching mode, where matches are found, chosen, given their bombs, hit and
 * slid together, in that order. Two pieces of state link the halves: _isSwapping keeps a second
 * swap out, and _lastSwaped tells the Matching step which cells the player moved.
 */
#include "puzzle/rules/matching/match_three_swap_rule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/graphics/hit_shape.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/grid/area.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move_hint.h"
#include "puzzle/rules/matching/tap_on_bomb_behaviour.h"
#include "puzzle/rules/mixes/a_chip_mix.h"
#include "puzzle/rules/mixes/kill_everything_mix.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "puzzle/ui/effects/effect_manager.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "social/analytics/firebase_manager.h"
#include "ui/sound/music_player.h"

namespace ember {

namespace {

/// The arc of a swapped chip bulges this far, in world units, at its top.
constexpr float kSwapBulge = 0.2f;
/// The arc's angle runs to this, on purpose not quite to pi.
constexpr float kSwapArc = 3.14f;
/// A drag past this share of a cell is a swap.
constexpr float kSwapDragShare = 0.5f;
// Half the width of the sector around a straight side; at 45 the four sectors together cover the
// circle.
constexpr float kSwapDirectionDegrees = 45;
/// The analytics' tutorial step of the first match of three.
constexpr int kFirstMatchTutorialStep = 6;
constexpr int kTutorialStepMinimumPotential = 3;
/// More matches than this in one step is a good move.
constexpr int kGoodMoveMatches = 5;
/// The matched chips slide into the bomb's cell at this many fixed steps a frame.
constexpr float kSlideSpeed = 7;

/// The quadratic ease in and out, unclamped: the return leg may start a little past 1.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }

/// How far a swapped chip stands off the straight path at eased progress `e`.
float SwapBulge(float e) { return std::sin(e * kSwapArc) * kSwapBulge; }

Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }

// Chips are held by Ref across frames, so one may be gone in mid-animation, or the second cell may
// have been empty from the start; then nothing is moved.
void PlaceChip(const Ref<AChip>& chip, Vec3 position) {
  if (chip) chip->GetNode().SetPosition(position);
}

/// Lays both chips of a plain swap at `progress` along it: the first chip from `a` to `b`, bulging out to `side`, the
/// second the other way, bulging out to the opposite side.
void PlaceSwappingPair(const Ref<AChip>& chipA, const Ref<AChip>& chipB, Vec3 a, Vec3 b, Vec3 side, float progress,
                       float duration) {
  // Halfway, at 0.1 of a 0.2 duration, the eased progress is 0.5 and the bulge about 0.2, the top
  // of the arc; both chips are then level and on opposite sides of the path.
  const float e = EaseInOutQuad(progress / duration);
  const float bulge = SwapBulge(e);
  PlaceChip(chipA, Lerp(a, b, e) + side * bulge);
  PlaceChip(chipB, Lerp(b, a, e) - side * bulge);
}

// With `bySwap` set, a bomb counts only if a swap sets it off; without it, every bomb does. A null
// chip is no bomb.
bool IsBomb(const AChip* chip, bool bySwap) {
  const IBomb* bomb = dynamic_cast<const IBomb*>(chip);
  return bomb && (!bySwap || bomb->ActivatesBySwap());
}

constexpr const char* kColourBomb = "RiddleBomb";

/// A dialogue step lets touches over the interface through to the board.
bool DialogueInteractiveGUI() { return *Dialogue::InteractiveGUI; }

}  // namespace

MatchThreeSwapRule::MatchThreeSwapRule()
    : Moves(kQueueCapacity, MoveComparer{}),
      _solutions(kQueueCapacity, SolutionComparer{}),
      _finalSolutions(kQueueCapacity, SolutionComparer{}) {}

void MatchThreeSwapRule::Initialize() {
  _hint = std::make_unique<MoveHint>(*this);
  _tapOnBombBeh = std::make_unique<TapOnBombBehaviour>(*this);
  // Done before the base class initialises, so that whatever starts there already sees the reduced
  // table.
  RefuseWholeBoardRowsWithoutColourBombs();
  LevelRule::Initialize();
}

void MatchThreeSwapRule::RefuseWholeBoardRowsWithoutColourBombs() {
  // The table is matched in either order, so a whole-board row needs a colour bomb on both sides to be sure that its
  // first chip is one.
  std::erase_if(BombMixes, [this](const BombMix& row) {
    // A row whose template is not found, or is not a whole-board mix, stays in the table.
    const Node* mix = Content().GetPrefab(row.Mix);
    if (!mix || !mix->Get<KillEverythingMix>()) return false;
    const bool isSound = row.FirstBomb == kColourBomb && row.SecondBomb == kColourBomb;
    if (!isSound) {
      EngineLog::Error(fmt::format("The mix table refuses its row {} + {}: a whole-board mix needs two colour bombs",
                                   row.FirstBomb, row.SecondBomb));
    }
    return !isSound;
  });
}

void MatchThreeSwapRule::Describe(Fields& fields) {
  LevelRule::Describe(fields);
  fields("BombMixes", BombMixes);
  fields("Combinations", Combinations);
  fields("HintDelay", HintDelay);
  fields("SwapDuration", SwapDuration);
}

std::vector<std::string> MatchThreeSwapRule::GetSoundNames() const {
  return {"SwapBegin", "SwapSuccess", "SwapFailed"};
}

// Input.

bool MatchThreeSwapRule::IsControlAvaliable() const {
  return CurrentMode() == PlayingMode::Wait && BeforePlayerMoveContentActivity.empty() && WaitsForPlayer();
}

bool MatchThreeSwapRule::AcceptsTouch(const Slot* slot) const {
  return slot && !slot->IsBlockedByTutor && Slot::IsInteractive(*slot);
}

void MatchThreeSwapRule::Control(bool isBegan, bool isPress, bool isOverUI, Vec2 point, bool isEnded) {
  if (!IsControlAvaliable()) return;
  if (isOverUI && !DialogueInteractiveGUI()) {
    _pressedSlot = nullptr;
    return;
  }
  // The release is handled before a new press can replace the cell. A drag that became a swap has
  // already cleared _pressedSlot, so letting go of it does not count as a tap.
  if (isEnded && AcceptsTouch(_pressedSlot.Get())) _tapOnBombBeh->UpdateSelection(_pressedSlot.Get());
  if (isBegan) {
    if (!IsClickTimeAllow()) return;
    PressCell(point);
    if (!_pressedSlot) return;
  }
  Slot* pressed = _pressedSlot.Get();
  if (!isPress || !pressed || !pressed->IsActiveSlot || !AcceptsTouch(pressed)) return;
  TrySwapFromPress(point);
}

void MatchThreeSwapRule::PressCell(Vec2 point) {
  _startPoint = point;
  _pressedSlot = nullptr;
  Slot* slot = nullptr;
  // Hits that do not belong to a cell are passed over; the first one with a Slot among its parents
  // decides.
  for (const HitShape* hit : PickAll(point)) {
    slot = hit->GetNode().GetInParents<Slot>();
    if (slot) break;
  }
  if (!slot || !slot->Chip()) return;
  _pressedSlot = slot;
  // The lock holds off the next press, not the drag of this one, because Control asks for it only
  // when a press begins.
  if (!DialogueInteractiveGUI()) SetClickTime();
}

void MatchThreeSwapRule::TrySwapFromPress(Vec2 point) {
  const Vec2 delta = point - _startPoint;
  // This also keeps a zero drag away from the normalize below, which has no direction to give for
  // it.
  if (glm::length(delta) <= Project::Settings().SlotOffset * kSwapDragShare) return;
  Slot& pressed = *_pressedSlot;
  for (const Side side : SideExtension::OnlyStraightSides) {
    const Vec2 direction(static_cast<float>(SideExtension::X(side)), static_cast<float>(SideExtension::Y(side)));
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. A drag of (0.6, 0.2) lies about 18 degrees from the right side and 72 from
    // the upper one, so it picks the right.
    const float between = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(delta), direction), -1.0f, 1.0f)));
    if (between > kSwapDirectionDegrees || !pressed.Chip()) continue;
    const Slot* neighbour = pressed[side];
    if (!neighbour || std::ranges::find(pressed.BlockedForSwapSides, side) != pressed.BlockedForSwapSides.end())
      continue;
    // Only a drag exactly along a diagonal reaches two sides; the second swap is refused while the first runs.
    if (AcceptsTouch(neighbour)) SwapByPlayer(&pressed, side);
  }
  // The press is used up even if no side accepted the swap: moving on does nothing more until a
  // new press, and the release is no tap.
  _pressedSlot = nullptr;
  _tapOnBombBeh->UpdateSelection(nullptr);
}

void MatchThreeSwapRule::SetClickTime() { *_clickTime = kClickLockSeconds; }

// Zero still refuses. The countdown starts at 0, so presses are accepted after the first late
// update has taken it below.
bool MatchThreeSwapRule::IsClickTimeAllow() { return *_clickTime < 0; }

void MatchThreeSwapRule::OnLateUpdate() {
  // Stops once below zero, so the value does not drift down for as long as nobody clicks.
  if (*_clickTime >= 0) *_clickTime -= kFixedTimeStep;
}

void MatchThreeSwapRule::TryTapOnBomb(Slot* pressedSlot, Slot* selectedSlot) {
  _pressedSlot = pressedSlot;
  _tapOnBombBeh->SetSelectedSlot(selectedSlot);
  _tapOnBombBeh->UpdateSelection(_pressedSlot.Get());
}

const BombMix* MatchThreeSwapRule::GetBombMix(const std::string& chipAname, const std::string& chipBname) const {
  return MatchThreeSwapUtils::FindBombMix(BombMixes, chipAname, chipBname);
}

bool MatchThreeSwapRule::IsThereAnyMoves() {
  SearchMoves();
  return Moves.Count() > 0;
}

void MatchThreeSwapRule::SearchMoves() {
  ember::SlotManager& slots = SlotManager();
  // ReadSearchInputs is given just the slots. Whatever else FindMoves comes to depend on has to be
  // compared here too, or the moves of an older board would be kept.
  MatchThreeSwapUtils::ReadSearchInputs(slots, _searchInputsNow);
  // _hasSearched covers the first call, when the empty _searchedInputs could equal the reading of
  // a board with nothing to read.
  if (_hasSearched && _searchInputsNow == _searchedInputs) return;
  Moves.Clear();
  MatchThreeSwapUtils::FindMoves(Moves, slots, BombMixes, Squares);
  // Exchanges the two buffers instead of copying; the older one is filled again by the next call.
  std::swap(_searchedInputs, _searchInputsNow);
  _hasSearched = true;
}

// The swap.

void MatchThreeSwapRule::SwapByPlayer(Slot* slot, Side side) {
  if (!slot) return;
  Slot* neighbour = (*slot)[side];
  if (!neighbour) return;
  const ASlotContent* own = slot->CurrentContent();
  const ASlotContent* other = neighbour->CurrentContent();
  // A cell whose content is already being destroyed takes no part in a swap.
  if ((own && own->IsDestroying()) || (other && other->IsDestroying())) return;
  // Raised before CanStartSwap has been asked and before the result is known, so listeners also
  // hear of swaps that are refused or undone.
  Project::OnSwap->Raise(slot->Position, side);
  LeaveBreadcrumb(fmt::format("Swap slot: {}:{} with side {}", slot->X(), slot->Y(), EnumName(side)));
  StartRoutine(SwapByPlayerRoutine(slot, neighbour));
}

bool MatchThreeSwapRule::CanStartSwap(Slot* a, Slot* b) {
  SessionInfo* session = Current();
  // Testing _isSwapping here limits the board to one swap at a time, whether it comes from a drag
  // or from a replay.
  if (!session || !session->IsPlaying || session->GetMovesCount() <= 0 || _isSwapping) return false;
  if (!a || !b || a == b) return false;
  const ember::SlotManager& slots = SlotManager();
  if (!slots.AllActive.Contains(a->Position) || !slots.AllActive.Contains(b->Position)) return false;
  // The two cells are not treated alike: the first must hold a chip, so an empty cell can be
  // swapped into but not out of.
  if (!dynamic_cast<AChip*>(a->CurrentContent())) return false;
  // Swapping into an empty cell is allowed.
  if (b->CurrentContent() && !dynamic_cast<AChip*>(b->CurrentContent())) return false;
  return a->IsActiveSlot && b->IsActiveSlot;
}

Routine MatchThreeSwapRule::SwapByPlayerRoutine(Ref<Slot> slotA, Ref<Slot> slotB) {
  if (!CanStartSwap(slotA.Get(), slotB.Get())) co_return;
  Slot& a = *slotA;
  Slot& b = *slotB;
  Ref<AChip> chipA = a.Chip();
  Ref<AChip> chipB = b.Chip();
  // From here on each way out has to clear _isSwapping, or no later swap could start. The accepted
  // paths leave that to AcceptSwap.
  _isSwapping = true;
  const Vec3 posA = a.GetNode().Position();
  const Vec3 posB = b.GetNode().Position();
  float progress = 0;

  // A swap into an empty cell has no second chip and so no mix; it goes on as a plain swap.
  const BombMix* mix = chipB ? GetBombMix(chipA->GetNode().name, chipB->GetNode().name) : nullptr;
  if (Sound) Sound->Play("SwapBegin");

  if (mix) {
    while (progress < SwapDuration) {
      // In a mix just the first chip travels, in a straight line, while the second waits in its
      // cell.
      PlaceChip(chipA, Lerp(posA, posB, EaseInOutQuad(progress / SwapDuration)));
      progress += kFixedTimeStep;
      co_await NextFrame{};
    }
    // Frames have passed since the chips were read. If either is gone, the swap ends without
    // spending a move.
    if (!chipA || !chipB) {
      _isSwapping = false;
      co_return;
    }
    // The loop's last placement falls short of the end, so the chip is set exactly onto the target
    // before the mix starts there.
    chipA->GetNode().SetPosition(posB);
    const std::optional<bool> killsSelf = StartMix(*mix, a, b, *chipA, *chipB);
    if (!killsSelf) {
      // The mix refused the pair: the chip goes back, and the move is not spent.
      chipA->GetNode().SetPosition(posA);
      _isSwapping = false;
      co_return;
    }
    AcceptSwap(a, b, chipA.Get(), chipB.Get(), true, *killsSelf);
    co_return;
  }

  // The arc bulges sideways to the swap.
  const Vec3 normal = a.X() == b.X() ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  while (progress < SwapDuration) {
    PlaceSwappingPair(chipA, chipB, posA, posB, normal, progress, SwapDuration);
    progress += kFixedTimeStep;
    co_await NextFrame{};
  }
  PlaceChip(chipA, posB);
  PlaceChip(chipB, posA);
  // The cells exchange their chips before the test because MatchAnalyze works on the board as it
  // stands. If the second cell was empty, the first one now gets null.
  a.SetChip(chipB.Get());
  b.SetChip(chipA.Get());

  if (TestSwap(a, b, chipA.Get(), chipB.Get())) {
    AcceptSwap(a, b, chipA.Get(), chipB.Get(), false, true);
    co_return;
  }

  // Back along the other side, for free.
  if (Sound) Sound->Play("SwapFailed");
  // Progress runs down from where the way out stopped. The cells still hold the exchanged chips
  // until the chips have arrived, which is why _isSwapping stays set meanwhile.
  while (progress > 0) {
    PlaceSwappingPair(chipA, chipB, posA, posB, -normal, progress, SwapDuration);
    progress -= kFixedTimeStep;
    co_await NextFrame{};
  }
  PlaceChip(chipA, posA);
  PlaceChip(chipB, posB);
  b.SetChip(chipB.Get());
  a.SetChip(chipA.Get());
  _isSwapping = false;
}

std::optional<bool> MatchThreeSwapRule::StartMix(const BombMix& row, Slot& a, Slot& b, AChip& chipA, AChip& chipB) {
  // Must come before CheckupCombinations below, which passes these cells on when it picks the
  // bomb's cell. AcceptSwap sets them again, since that pick may have removed one.
  _lastSwaped = {&a, &b};
  AChipMix* mix = Content().Emit<AChipMix>(row.Mix);
  if (!mix) return std::nullopt;
  mix->GetNode().SetPosition(chipB.GetNode().Position());
  mix->Prepare(&chipA, &chipB);
  // A mix that did not take the pair is removed before it has been activated, and the empty result
  // makes the caller send the chip back.
  if (!mix->IsPrepared()) {
    mix->Kill();
    return std::nullopt;
  }
  if (const SolutionPtr attendant = mix->AttendantMatch) {
    CheckupCombinations(*attendant);
    if (!attendant->Bomb.empty()) {
      // Set before Activate, so the mix has the callback from its start. It holds the rule by Ref
      // and does nothing if the rule is gone when it is called.
      attendant->DelayedSpawnCallback = [rule = Ref<MatchThreeSwapRule>(this)](const SolutionPtr& delayed) {
        if (rule) rule->DelayedSpawn(delayed);
      };
    }
  }
  mix->Activate();
  if (chipA.CanSkipDestroyAnimation()) chipA.Kill();
  if (chipB.CanSkipDestroyAnimation()) chipB.Kill();
  _mixTrick = true;
  // The mix counts as one match towards a good move; MatchingStep adds the matches it clears and
  // then starts the count again.
  ++_matchTrick;
  return mix->IsKillSelf();
}

bool MatchThreeSwapRule::TestSwap(Slot& a, Slot& b, AChip* chipA, AChip* chipB) {
  int count = 0;
  // Both cells are analysed, as either chip may complete a line at its new place; one match is
  // enough.
  for (Slot* slot : {&a, &b}) {
    const SolutionPtr solution = MatchThreeSwapUtils::MatchAnalyze(slot, SlotManager(), Squares);
    if (!solution) continue;
    count += solution->Count;
    if (solution->Potential >= kTutorialStepMinimumPotential) {
      if (FirebaseManager* analytics = Analytics()) analytics->TutorialStep(kFirstMatchTutorialStep);
    }
  }
  // A bomb that a swap sets off is accepted without a match. An empty second cell gives a null
  // chip, which adds nothing.
  return count > 0 || IsBomb(chipA, true) || IsBomb(chipB, true);
}

void MatchThreeSwapRule::AcceptSwap(Slot& a, Slot& b, AChip* chipA, AChip* chipB, bool isMix, bool mixKillsSelf) {
  Current()->BurnMove();
  if (Project::SwapSuccess->HasListeners()) Project::SwapSuccess->Raise(a, b);
  _lastSwaped = {&a, &b};
  // An ingredient that the swap moved onto a holder is collected there.
  if (auto* ingredient = dynamic_cast<IngredientChip*>(a.Chip())) {
    ingredient->OnLand();
  } else if (auto* other = dynamic_cast<IngredientChip*>(b.Chip())) {
    other->OnLand();
  }
  if (!isMix) {
    // The test is wider than in TestSwap: once a swap is accepted, a bomb explodes even if a swap
    // alone would not have set it off. At most one does so here, the first chip's before the
    // second's.
    if (IsBomb(chipA, false)) {
      dynamic_cast<IBomb*>(chipA)->Explode();
    } else if (IsBomb(chipB, false)) {
      dynamic_cast<IBomb*>(chipB)->Explode();
    }
  }
  // A plain swap passes true as well. If a mix does not kill itself, the mode is left as it is.
  if (mixKillsSelf) Mode = PlayingMode::Matching;
  _isSwapping = false;
}

// The Matching step.

Routine MatchThreeSwapRule::SessionModes(PlayingMode playingMode) {
  // Modes other than Gravity and Matching have nothing to do here and end at once.
  if (playingMode == PlayingMode::Gravity) {
    co_await NextFrame{};
    _mixTrick = false;
  } else if (playingMode == PlayingMode::Matching) {
    co_await MatchingStep();
  }
}

Routine MatchThreeSwapRule::MatchingStep() {
  _solutions.Clear();
  FindSolutions();
  if (_solutions.Count() > 0) {
    co_await StartRoutine(MatchSolutions(_solutions));
    if (MusicPlayer* music = MusicPlayer::SharedInstance->Get()) music->PlayMatchSound(chipDestroySoundsPlayed);
    ++chipDestroySoundsPlayed;
  }
  // A mix and five matches make 6 and pass the limit of 5; five matches alone do not.
  if (_matchTrick > kGoodMoveMatches && Project::OnGoodMoveMade->HasListeners()) Project::OnGoodMoveMade->Raise();
  _matchTrick = 0;
}

void MatchThreeSwapRule::FindSolutions() {
  _solutions.Clear();
  ember::SlotManager& slots = SlotManager();
  // Starting from each active cell, the same line can be found once for several of its cells.
  // SelectSolutions sorts out these overlaps.
  for (const auto& [position, slot] : slots.AllActive) {
    if (SolutionPtr solution = MatchThreeSwapUtils::MatchAnalyze(slot.Get(), slots, Squares)) {
      _solutions.Push(std::move(solution));
    }
  }
}

Routine MatchThreeSwapRule::MatchSolutions(PriorityQueue<SolutionPtr>& solutions) {
  if (!Current() || !Current()->IsPlaying) co_return;
  FillMask();
  SelectSolutions(solutions);
  // Collected before the hits, which may destroy the contents that the event below reports.
  const std::vector<ASlotContent*> unique = GetUniqSlotsFromSolutions(_finalSolutions);
  ++MatchDate;
  const int stepDate = MatchDate;
  // This loop has to finish before the first hit: choosing a bomb's cell looks at the contents
  // still in place, and HitSolution shows its score at that cell.
  for (int i = 0; i < _finalSolutions.Count(); ++i) CheckupCombinations(*_finalSolutions[i]);
  for (int i = 0; i < _finalSolutions.Count(); ++i) HitSolution(*_finalSolutions[i]);
  // Raised even when no match was selected; the list is then empty.
  if (Project::OnCombinationDestroy->HasListeners()) Project::OnCombinationDestroy->Raise(unique);
  if (_finalSolutions.Count() == 0) co_return;
  // Bombs are added after the hits, so the hits that clear their cells do not strike them.
  CreateBombs(stepDate);
  co_await SlideToBombSlots();
}

void MatchThreeSwapRule::FillMask() {
  const Area area = Current()->Design().Area();
  const int width = area.Width();
  const int height = area.Height();
  // Sized once, on the first fill; later fills overwrite every entry and rely on the level's area
  // staying the same.
  if (_mask.empty()) _mask.assign(width, std::vector<bool>(height, false));
  const ember::SlotManager& slots = SlotManager();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const Slot* slot = slots.AllActive.Get({x, y});
      const ASlotContent* content = slot ? slot->CurrentContent() : nullptr;
      // Missing cells, empty cells and contents without a colour are marked as not free, so a
      // match that includes one is dropped.
      _mask[x][y] = content && content->Colored();
    }
  }
}

void MatchThreeSwapRule::SelectSolutions(const PriorityQueue<SolutionPtr>& solutions) {
  _finalSolutions.Clear();
  const auto isFree = [this](const Ref<ASlotContent>& content) {
    const Slot* slot = content ? content->GetSlot() : nullptr;
    // Negative coordinates must be refused before the casts below, which would turn -1 into a huge
    // index.
    if (!slot || slot->X() < 0 || slot->Y() < 0) return false;
    const auto x = static_cast<std::size_t>(slot->X());
    const auto y = static_cast<std::size_t>(slot->Y());
    return x < _mask.size() && y < _mask[x].size() && _mask[x][y];
  };
  // Heap order, not sorted order: the replays depend on which of equal matches wins.
  for (int i = 0; i < solutions.Count(); ++i) {
    const SolutionPtr& solution = solutions[i];
    // One taken cell drops the whole match. If a line of five is found from several of its cells,
    // the first in the queue marks all five as taken and the others fail here.
    if (!std::ranges::all_of(solution->Contents, isFree)) continue;
    _finalSolutions.Push(solution);
    for (const Ref<ASlotContent>& content : solution->Contents) {
      // The slot needs no null check, because isFree has just confirmed it for every entry.
      const Slot* slot = content->GetSlot();
      _mask[slot->X()][slot->Y()] = false;
    }
  }
}

void MatchThreeSwapRule::HitSolution(Solution& solution) {
  int score = 0;
  for (const Ref<ASlotContent>& entry : solution.Affected) {
    ASlotContent* content = entry.Get();
    // Hits follow one another, so an entry may already be gone when its turn comes; it then adds
    // no score.
    if (!content) continue;
    content->BirthDate = -1;
    if (Slot* slot = content->GetSlot()) score += slot->Hit(HitReason::Matching, false);
  }
  ++_matchTrick;
  if (const Slot* target = solution.BombSlot.Get()) {
    EffectManager().ShowScore(target->GetNode().Position(), score, solution.Color, 1);
  }
}

void MatchThreeSwapRule::CreateBombs(int stepDate) {
  for (int i = 0; i < _finalSolutions.Count(); ++i) {
    const Solution& solution = *_finalSolutions[i];
    if (solution.Bomb.empty()) continue;
    // Bombs earned after bonus time has started are still created but not counted.
    if (!IsBonusTimeStarted()) ++Match3InfoAnalytics::Get()._bonusesAquiredDuringTime;
    CreateBomb(solution, stepDate);
  }
}

void MatchThreeSwapRule::CreateBomb(const Solution& solution, int stepDate) {
  ASlotContent* reference = Content().GetPrefab<ASlotContent>(solution.Bomb);
  Slot* slot = solution.BombSlot.Get();
  // An unknown template or a missing cell means that no bomb appears; the match is cleared all the
  // same.
  if (!reference || !slot) return;
  if (ASlotContent* bomb = FieldAssistant().Add(reference, slot, solution.Color, true)) bomb->BirthDate = stepDate;
}

void MatchThreeSwapRule::DelayedSpawn(const SolutionPtr& delayed) {
  // Dated with the step that is current when the mix calls back, which may be later than the swap
  // that started it.
  if (delayed && !delayed->Bomb.empty()) CreateBomb(*delayed, MatchDate);
}

Routine MatchThreeSwapRule::SlideToBombSlots() {
  float t = 0;
  while (true) {
    // The pass after t has gone beyond 1 puts the contents exactly on the target, as the steps
    // need not land on 1.
    const bool isLast = t > 1;
    for (int i = 0; i < _finalSolutions.Count(); ++i) {
      const Solution& solution = *_finalSolutions[i];
      const Slot* target = solution.BombSlot.Get();
      if (!target) continue;
      const Vec3 to = target->GetNode().Position();
      for (const Ref<ASlotContent>& entry : solution.Contents) {
        ASlotContent* content = entry.Get();
        // Checked again in every pass, since contents may disappear while the others are still
        // sliding.
        if (!content || !content->DefaultContent()) continue;
        Node& node = content->GetNode();
        // Measured from the parent, not from where the last frame left the node. The start stays
        // fixed while the parent does, so progress is even; without a parent the node closes in
        // from its current position.
        const Vec3 from = node.Parent() ? node.Parent()->Position() : node.Position();
        node.SetPosition(isLast ? to : Lerp(from, to, t));
      }
    }
    if (isLast) co_return;
    t += kFixedTimeStep * kSlideSpeed;
    co_await NextFrame{};
  }
}

void MatchThreeSwapRule::CheckupCombinations(Solution& solution) {
  const Solution::Condition isPlainChip = [](const ASlotContent& content) {
    return content.DefaultContent() != nullptr;
  };
  solution.BombSlot = solution.GetCenteredSlot(SlotManager(), _lastSwaped, isPlainChip);
  if (!solution.BombSlot) {
    // With no plain chip to replace, the match still gets a cell for its score and its slide, but
    // the return leaves it without a bomb.
    solution.BombSlot = solution.GetCenteredSlot(SlotManager(), _lastSwaped, {});
    return;
  }
  // The first fitting row wins, so the table's order matters: a horizontal row with MinCount 4
  // placed before one with 5 also takes a line of five.
  const auto row =
      std::ranges::find_if(Combinations, [&](const Combination& each) { return each.Fits(solution, Squares); });
  if (row == Combinations.end()) return;
  // Removes the used cell, so that a second match made by the same swap is no longer offered it.
  std::erase_if(_lastSwaped, [&solution](const Ref<Slot>& slot) { return slot == solution.BombSlot.Get(); });
  solution.Bomb = row->Bomb;
}

std::vector<ASlotContent*> MatchThreeSwapRule::GetUniqSlotsFromSolutions(
    const PriorityQueue<SolutionPtr>& solutions) const {
  std::vector<ASlotContent*> unique;
  for (int i = 0; i < solutions.Count(); ++i) {
    for (const Ref<ASlotContent>& entry : solutions[i]->Contents) {
      ASlotContent* content = entry.Get();
      // Searching the list itself keeps the order in which the queue gives the contents, which a
      // set of pointers would lose.
      if (content && std::ranges::find(unique, content) == unique.end()) unique.push_back(content);
    }
  }
  return unique;
}

}  // namespace ember

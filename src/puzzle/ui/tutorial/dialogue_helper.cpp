/*
 * Shows a move by leading a finger sprite along a path of board cells. `Show` ends the previous
 * run, then starts the animation and, where set, a delayed reveal and an automatic hide as
 * separate routines. They are tied together by `slots`: once it is emptied, the animation loop
 * ends and no further round is built. `BuildSequence` makes one round of tweens and calls itself
 * again when that round is done.
 */
#include "puzzle/ui/tutorial/dialogue_helper.h"

#include <algorithm>
#include <utility>

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

constexpr float kBlinkSeconds = 0.1f;
constexpr float kPressSeconds = 0.2f;
constexpr float kReleaseSeconds = 0.45f;
constexpr float kReturnShare = 0.5f;

}  // namespace

void DialogueHelper::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("autohide", autohide);
  fields("delay", delay);
  fields("_fingerDefaultScaleValue", _fingerDefaultScaleValue);
  fields("_fingerTappedScaleValue", _fingerTappedScaleValue);
  fields("_animTime", _animTime);
  fields("_xOffset", _xOffset);
  fields("_yOffset", _yOffset);
  fields("renderer", renderer);
}

void DialogueHelper::Initialize() {
  ALiveContent::Initialize();
  if (!renderer) renderer = GetNode().GetInChildren<SpriteRenderer>(Among::All);
  // Recorded before the animation moves the node, as `PointOf` needs the original depth.
  zPosition = GetNode().Position().z;
}

// Without a running level the slots are not asked for at all.
bool DialogueHelper::IsOnBoard(Vec2i cell) const { return RunTimeData && SlotManager().All.Get(cell) != nullptr; }

Vec3 DialogueHelper::PointOf(Vec2i cell) const {
  const Slot* slot = SlotManager().All.Get(cell);
  const Vec3 place = slot ? slot->GetNode().Position() : Vec3{0, 0, 0};
  // A positive `_yOffset` shifts the finger down: a slot at (2, 5, 0) with offsets 0.3 and 0.4 and
  // a depth of -1 gives (2.3, 4.6, 1). An unknown cell counts from the origin.
  return place + Vec3{_xOffset, -_yOffset, -zPosition};
}

void DialogueHelper::SetAlpha(float alpha) {
  if (SpriteRenderer* sprite = renderer.Get()) sprite->color.a = alpha;
}

Routine DialogueHelper::Show(std::vector<Vec2i> path) {
  StopShowing();
  // A cell that the board does not have cannot be pointed at; the finger goes over the others.
  std::erase_if(path, [this](Vec2i cell) { return !IsOnBoard(cell); });
  slots = std::move(path);
  EngagedSlotsChanged->Raise(static_cast<int>(slots.size()));
  _showing.push_back(StartRoutine(Animation()));
  if (delay > 0) {
    // The delay works through alpha because `Animation` enables the sprite after its short blink,
    // whatever the delay; the finger stays transparent until `WaitView` ends.
    SetAlpha(0);
    _showing.push_back(StartRoutine(WaitView()));
  } else {
    SetAlpha(1);
  }
  if (autohide) _showing.push_back(StartRoutine(Autohide()));
  co_return;
}

void DialogueHelper::StopShowing() {
  // An earlier path's routines would otherwise go on: its animation beside the new one, and its autohide taking the
  // new path away at the next move.
  for (const RoutineHandle& routine : std::exchange(_showing, {})) routine.Stop();
  _helpMoveFingerSequence.Kill();
  _helpMoveFingerSequence = {};
}

Routine DialogueHelper::Hide() {
  if (SpriteRenderer* sprite = renderer.Get()) sprite->SetEnabled(false);
  // Ends the loop in `Animation`, which then calls `Hide` itself, so running this twice has to be
  // harmless.
  slots.clear();
  EngagedSlotsChanged->Raise(0);
  co_return;
}

Routine DialogueHelper::WaitView() {
  co_await Seconds{delay};
  SetAlpha(1);
}

Routine DialogueHelper::Autohide() {
  while (!Current() || !Current()->Rule().IsInit) co_await NextFrame{};
  // The count is taken only once the rule is initialised, and any change from it hides the finger.
  const int moves = Current()->GetMovesCount();
  while (Current() && Current()->GetMovesCount() == moves) co_await NextFrame{};
  co_await StartRoutine(Hide());
}

// Needs at least one cell: `slots.size() - 1` below would wrap round on an empty path. Both
// callers check this.
void DialogueHelper::BuildSequence(Vec3 start) {
  Node& finger = GetNode();
  finger.SetPosition(start);
  finger.SetLocalScale(_fingerDefaultScaleValue);
  TweenSequence sequence(*this);
  sequence.Append(Tweens::Scale(finger, _fingerTappedScaleValue, kPressSeconds));
  for (std::size_t index = 1; index < slots.size(); ++index) {
    sequence.Append(Tweens::Move(finger, PointOf(slots[index]), _animTime));
  }
  if (loopingMode == LoopingMode::PingPong) {
    // The way back skips the last cell, where the finger already is: for cells A, B, C the moves
    // are B, C, then B, A. A single cell adds no moves.
    for (std::size_t index = slots.size() - 1; index-- > 0;) {
      sequence.Append(Tweens::Move(finger, PointOf(slots[index]), _animTime));
    }
  }
  const auto again = [this, start] {
    // The path may have been cleared during the round, and then no new one begins.
    if (!slots.empty()) BuildSequence(start);
  };
  switch (loopingMode) {
    case LoopingMode::Loop:
    case LoopingMode::PingPong:
      sequence.Append(Tweens::Scale(finger, _fingerDefaultScaleValue, kReleaseSeconds));
      sequence.WhenDone(this, again);
      break;
    case LoopingMode::Circle:
      // The next round hangs on this return move, which takes half of `_animTime`, and not on the
      // release joined to it.
      sequence.Append(Tweens::Move(finger, start, _animTime * kReturnShare).WhenDone(this, again));
      sequence.Join(Tweens::Scale(finger, _fingerDefaultScaleValue, kReleaseSeconds));
      break;
  }
  _helpMoveFingerSequence = sequence;
}

Routine DialogueHelper::Animation() {
  SpriteRenderer* sprite = renderer.Get();
  if (sprite) sprite->SetEnabled(false);
  co_await Seconds{kBlinkSeconds};
  // Read again from the reference, since the sprite may have gone during the wait and the pointer
  // above would be stale.
  if (Ref<SpriteRenderer> again = renderer; again) again->SetEnabled(true);
  // When no cell of the path was on the board, the finger goes straight to `Hide`.
  if (!slots.empty()) {
    BuildSequence(PointOf(slots.front()));
    while (!slots.empty()) co_await NextFrame{};
  }
  _helpMoveFingerSequence.Kill();
  _helpMoveFingerSequence = {};
  co_await StartRoutine(Hide());
}

void DialogueHelper::OnKill() {
  // Stopped first, so that no routine reacts to the emptied path and raises the event again.
  StopShowing();
  if (!slots.empty()) {
    slots.clear();
    EngagedSlotsChanged->Raise(0);
  }
  ALiveContent::OnKill();
}

void DialogueHelper::OnDestroy() {
  // The tweens drive this node, so they end before the base class takes it down.
  _helpMoveFingerSequence.Kill();
  ALiveContent::OnDestroy();
}

}  // namespace ember

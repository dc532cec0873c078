/*
 * Shows a count of moves and animates a change to it. SetAmount stores the text and asks for
 * updates; OnUpdate writes it once the label is active, then stops the updates. MovesFX is
 * separate: it pulses the label and sends up a copy of a template that carries the amount.
 */
#include "puzzle/ui/hud/move_counter_ui.h"

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void MoveCounterUI::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Counter", Counter);
  fields("AddMovesFXTemplate", AddMovesFXTemplate);
}

void MoveCounterUI::SetAmount(int moves, bool isEndlessMoves) {
  if (isEndlessMoves) {
    Counter->text.clear();
    // A number still waiting must go too, or the next update would write it over the blank.
    _text.clear();
    return;
  }
  _text = std::to_string(moves);
  SetWantsPhase(TickPhase::Update, true);
}

void MoveCounterUI::OnUpdate() {
  // With nothing new to show it sleeps until the next change; a change waits here while the label is hidden.
  if (_text.empty()) return SetWantsPhase(TickPhase::Update, false);
  if (!Counter || !Counter->GetNode().IsActive()) return;
  Counter->text = std::exchange(_text, {});
  SetWantsPhase(TickPhase::Update, false);
}

void MoveCounterUI::MovesFX(int amount) {
  Node& counter = Counter->GetNode();
  // Measured once, before the first pulse: a call in mid-pulse would otherwise take the swollen
  // size as rest.
  if (!_restScale) _restScale = counter.LocalScale();
  const Vec3 rest = *_restScale;
  _pulse.Kill();
  counter.SetLocalScale(rest);
  _pulse = TweenSequence(counter)
               .Append(Tweens::Scale(counter, rest * kPulseScale, kPulseSeconds))
               .Append(Tweens::Scale(counter, rest, kPulseSeconds));

  if (!AddMovesFXTemplate) return;
  const Node& model = AddMovesFXTemplate->GetNode();
  Node& flying = model.Instantiate(model.Parent());
  // A budget that is cut shows the minus alone.
  flying.Require<UiText>().text = fmt::format("{:+}", amount);
  flying.SetActive(true);
  flying.SetLocalScale(model.LocalScale());
  flying.SetLocalPosition(model.LocalPosition());
  Tweens::MoveLocal(flying, model.LocalPosition() + Vec3(0, kFlightRise, 0), kFlightSeconds);
  if (CanvasGroup* group = flying.Get<CanvasGroup>()) {
    // The copy is destroyed when its fade ends; the Ref lets the callback notice a copy that has
    // gone earlier.
    Tweens::Fade(*group, 0, kFlightSeconds).WhenDone(this, [node = Ref(&flying)] {
      if (node) node->Destroy();
    });
  }
}

}  // namespace ember

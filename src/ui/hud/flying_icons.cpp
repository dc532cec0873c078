/*
 * Lends icons from a fixed queue, flies each with a tween sequence and puts it back at the queue's
 * end when it lands. `Fill` must come before `Launch`, which otherwise finds no free icon and
 * calls `onDone` at once.
 */
#include "ui/hud/flying_icons.h"

#include "engine/animation/tweens/tweens.h"

namespace ember {
namespace {

constexpr float _starTime = 1;
constexpr float _timeBetweenStars = 0.15f;
constexpr int _queueLength = 10;

// Icons are reused, so place, angle and scale are reset here, while the icon is still hidden; it
// appears only after its delay.
TweenSequence Fly(Node& icon, float delay, const IconFlight& flight) {
  icon.SetSiblingIndex(0);
  icon.SetPosition(flight.start);
  icon.SetLocalAngle(0);
  icon.SetLocalScale(flight.startScale);
  return TweenSequence(icon)
      .AppendPause(delay)
      .AppendCall(&icon,
                  [&icon, onTaken = flight.onTaken] {
                    icon.SetActive(true);
                    if (onTaken) onTaken();
                  })
      .Append(Tweens::MoveAlong(icon, {flight.middle, flight.finish}, _starTime).Eased(Ease::InQuad))
      .Join(Tweens::TurnBy(icon, flight.turnDegrees, _starTime).Eased(Ease::InQuad))
      .Join(Tweens::Scale(icon, flight.endScale, _starTime).Eased(Ease::InQuad));
}

}  // namespace

void FlyingIcons::Fill(const TemplateRef<>& icon, Node& parent) {
  for (int made = 0; made < _queueLength; ++made) _free.emplace_back(icon.Instantiate(&parent))->SetActive(false);
}

void FlyingIcons::Launch(int count, const IconFlight& flight, const std::function<void()>& onDone) {
  // With 10 icons in stock and 3 still in flight, a launch of 9 sends 7.
  count = std::min(count, static_cast<int>(_free.size()));
  if (count <= 0) return onDone();

  for (int index = 0; index < count; ++index) {
    const Ref<Node> icon = _free.front();
    _free.pop_front();
    // This runs after `Launch` has returned, so it holds copies of the callbacks. `onDone` is
    // called unchecked and must not be empty, while the two callbacks of the flight may be.
    const auto land = [this, icon, onLanded = flight.onLanded, onDone, isLast = index == count - 1] {
      if (onLanded) onLanded();
      icon->SetActive(false);
      _free.push_back(icon);
      // Comes after the icon is back in the queue, so `onDone` may launch again with it.
      if (isLast) onDone();
    };
    // Three icons set off at 0, 0.15 and 0.3 seconds, and the last lands at about 1.3. As all
    // flights last equally long, the last to start is the last to land, which `isLast` relies on.
    Fly(*icon, static_cast<float>(index) * _timeBetweenStars, flight).WhenDone(this, land);
  }
}

}  // namespace ember

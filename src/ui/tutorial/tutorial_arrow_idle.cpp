#include "ui/tutorial/tutorial_arrow_idle.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"

namespace ember {
namespace {

/// How far the arrow bobs, in the interface's units, and how much it squashes.
constexpr float kBobDistance = 25;
constexpr float kSquashY = 0.8f;
constexpr float kStretchX = 1.2f;

}  // namespace

void TutorialArrowIdle::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("scale", scale);
  fields("time", time);
}

void TutorialArrowIdle::OnStart() {
  _hasStarted = true;
  _restY = GetNode().LocalPosition().y;
  Begin();
}

void TutorialArrowIdle::OnEnable() {
  // Each showing of the arrow starts it over; the first waits for the start.
  if (_hasStarted) Begin();
}

void TutorialArrowIdle::OnDisable() {
  // Hidden, the arrow need not swing: the next showing starts it over anyway.
  for (const Tween& swing : _swings) swing.Kill();
}

void TutorialArrowIdle::Begin() {
  Node& node = GetNode();
  Tweens::Kill(node);
  node.SetLocalScale(0);
  Tweens::Scale(node, scale, time).Eased(Ease::InOutSine);
  _swings[0] = Tweens::Scale(node, TweenAxis::Y, scale * kSquashY, time)
                   .Eased(Ease::InOutSine)
                   .Delayed(time)
                   .Endless(Looping::Yoyo);
  _swings[1] = Tweens::Scale(node, TweenAxis::X, scale * kStretchX, time)
                   .Eased(Ease::InOutSine)
                   .Delayed(time)
                   .Endless(Looping::Yoyo);
  Vec3 rest = node.LocalPosition();
  rest.y = _restY;
  node.SetLocalPosition(rest);
  _swings[2] =
      Tweens::MoveLocal(node, TweenAxis::Y, _restY - kBobDistance, time).Eased(Ease::InOutSine).Endless(Looping::Yoyo);
}

}  // namespace ember

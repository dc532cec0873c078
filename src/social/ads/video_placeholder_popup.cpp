/*
 * Plays the part of a video with a countdown and raises the service's events in a real one's
 * order: opened and started on opening, ended and rewarded at zero, closed on closing.
 */
#include "social/ads/video_placeholder_popup.h"

#include <cmath>

#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_text.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

/// How often the count and the bar move on.
constexpr float kStepSeconds = 0.1f;
// Must stay the inverse of `kStepSeconds`: 10 steps of 0.1 s make one second.
constexpr int kStepsPerSecond = 10;

}  // namespace

void VideoPlaceholderPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_countdown", _countdown);
  fields("_progress", _progress);
}

void VideoPlaceholderPopup::Play(RewardedVideoService& service, std::string placement) {
  _service = &service;
  _placement = std::move(placement);
  // The service and placement are set first, as `OnOpenAction` does nothing more without a
  // service.
  if (Entity) Entity->SetOpen(true);
}

void VideoPlaceholderPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (!_service) return;
  _playing = true;
  // 5 seconds make 50 steps. Being a member, the count survives the routine, and `DoEnable`
  // resumes from it.
  _stepsLeft = kLengthSeconds * kStepsPerSecond;
  ShowLeft(kLengthSeconds);
  _service->Opened.Raise();
  _service->Started.Raise();
}

void VideoPlaceholderPopup::DoEnable() {
  if (IsStillShown()) StartRoutine(CountDown());
}

void VideoPlaceholderPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  _playing = false;
  RewardedVideoService* service = std::exchange(_service, nullptr);
  if (service) service->Closed.Raise();
}

bool VideoPlaceholderPopup::IsStillShown() const {
  return _playing && Entity && Entity->isOpen() && !Entity->isClose();
}

void VideoPlaceholderPopup::ShowLeft(float seconds) {
  if (_countdown) _countdown->text = std::to_string(static_cast<int>(std::ceil(seconds)));
  // With 49 steps left, `seconds` is 4.9: the text shows 5 and the bar stands at 0.02.
  if (_progress) _progress->value = 1 - seconds / kLengthSeconds;
}

Routine VideoPlaceholderPopup::CountDown() {
  while (_stepsLeft > 0) {
    co_await Seconds{kStepSeconds};
    if (!IsStillShown()) co_return;
    --_stepsLeft;
    ShowLeft(static_cast<float>(_stepsLeft) / kStepsPerSecond);
  }
  if (!IsStillShown() || !_service) co_return;
  // Cleared before the listeners run, so that `DoEnable` cannot start another count meanwhile.
  _playing = false;
  _service->Ended.Raise();
  _service->Rewarded.Raise(_placement);
  Close();
}

}  // namespace ember

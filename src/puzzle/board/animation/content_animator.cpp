#include "puzzle/board/animation/content_animator.h"

#include "engine/animation/clips/clip_player.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"

namespace ember {

bool ABaseAnimator::IsComplete(std::string_view name) const { return name != _currentClip || IsComplete(); }

void ABaseAnimator::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("IgnoreTimeScale", IgnoreTimeScale);
}

void ABaseAnimator::OnFixedStep() { _animTimer += kFixedTimeStep; }

void NativeContentAnimator::Play(std::string_view name) {
  _currentClip = name;
  _animTimer = 0;
}

WaitUntil NativeContentAnimator::Wait(std::string_view /*name*/) {
  return WaitUntil([] { return true; });
}

void NativeContentAnimator::SetState(std::string_view, bool) {}

void NativeContentAnimator::Describe(Fields& fields) {
  ABaseAnimator::Describe(fields);
  fields("animator", animator);
}

void NativeContentAnimator::OnBuilt() {}

void ContentAnimator::Clip::Describe(Fields& fields) {
  fields("Name", Name);
  fields("AnimationClip", AnimationClip);
}

void ContentAnimator::Play(std::string_view name) {
  _currentClip = name;
  _animTimer = 0;
}

WaitUntil ContentAnimator::PlayAndWait(std::string_view name) {
  Play(name);
  return WaitUntil([] { return true; });
}

WaitUntil ContentAnimator::Wait(std::string_view) {
  return WaitUntil([] { return true; });
}

void ContentAnimator::Complete(std::string_view) {}
void ContentAnimator::ResetAnimation(std::string_view) {}
std::vector<std::string> ContentAnimator::GetClipNames() const { return {}; }

void ContentAnimator::Describe(Fields& fields) {
  ABaseAnimator::Describe(fields);
  fields("Clips", Clips);
}

void ContentAnimator::OnCreate() {}
void ContentAnimator::OnBuilt() {}
void ContentAnimator::OnUpdate() {}
Routine ContentAnimator::CompleteRoutine(std::string) { co_return; }

}  // namespace ember

#include "puzzle/board/animation/content_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clips/clip_player.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/animated.h"

namespace ember {
namespace {

/// A looping clip that is to stop runs on until it is this close after the start of a lap.
constexpr float kLoopEndTolerance = 0.1f;

}  // namespace

bool ABaseAnimator::IsComplete(std::string_view name) const { return name != _currentClip || IsComplete(); }

void ABaseAnimator::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("IgnoreTimeScale", IgnoreTimeScale);
}

void ABaseAnimator::Restart(std::string_view name, float duration) {
  _currentClip = name;
  _animTimer = 0;
  _currentAnimDuration = duration;
  ++_plays;
  SetWantsPhase(TickPhase::FixedStep, true);
}

void ABaseAnimator::OnFixedStep() {
  _animTimer += GameTime::Delta();
  // Once the clip has run the timer has nothing more to tell, until the next clip restarts it.
  if (IsComplete()) SetWantsPhase(TickPhase::FixedStep, false);
}

// The state machine.

void NativeContentAnimator::Play(std::string_view name) {
  StateAnimator* machine = animator.Get();
  if (!machine) return;
  machine->SetTrigger(name);
  Restart(name, machine->LengthOf(name).value_or(_currentAnimDuration));
}

WaitUntil NativeContentAnimator::Wait(std::string_view name) {
  if (IsComplete(name)) return WaitUntil([] { return true; });
  return WaitUntil([this, plays = _plays] { return plays != _plays || IsComplete(); });
}

void NativeContentAnimator::SetState(std::string_view name, bool state) {
  if (StateAnimator* machine = animator.Get()) machine->SetFlag(name, state);
}

void NativeContentAnimator::Describe(Fields& fields) {
  ABaseAnimator::Describe(fields);
  fields("animator", animator);
}

void NativeContentAnimator::OnBuilt() {
  if (!animator) animator = GetNode().Get<StateAnimator>();
}

// The clips.

void ContentAnimator::Clip::Describe(Fields& fields) {
  fields("Name", Name);
  fields("AnimationClip", AnimationClip);
}

const ContentAnimator::Mapped* ContentAnimator::Find(std::string_view name) const {
  const auto found = _clips.find(name);
  return found == _clips.end() ? nullptr : &found->second;
}

bool ContentAnimator::Start(std::string_view name) {
  const Mapped* clip = Find(name);
  ClipPlayer* player = _animation.Get();
  if (!clip || !player) return false;
  Restart(name, clip->length);
  player->Play(clip->assetName);
  return true;
}

void ContentAnimator::Play(std::string_view name) { Start(name); }

WaitUntil ContentAnimator::PlayAndWait(std::string_view name) {
  if (!Start(name)) return WaitUntil([] { return true; });
  return WaitUntil([this, plays = _plays] { return plays != _plays || _animTimer > _currentAnimDuration; });
}

WaitUntil ContentAnimator::Wait(std::string_view /*name*/) {
  return WaitUntil([] { return true; });
}

void ContentAnimator::Complete(std::string_view name) {
  if (!Find(name)) return;
  if (!GetNode().IsActive()) {
    Stop(name);
    return;
  }
  StartRoutine(CompleteRoutine(std::string(name)));
}

Routine ContentAnimator::CompleteRoutine(std::string name) {
  const Mapped* clip = Find(name);
  ClipPlayer* player = _animation.Get();
  if (!clip || !player) co_return;
  const std::string assetName = clip->assetName;
  const float length = clip->length;
  while (player->Current() == assetName && length > 0 && std::fmod(player->Position(), length) > kLoopEndTolerance) {
    co_await NextFrame{};
  }
  if (player->Current() == assetName) player->SetPosition(0);
  co_await NextFrame{};
  Stop(name);
}

void ContentAnimator::Stop(std::string_view name) {
  const Mapped* clip = Find(name);
  ClipPlayer* player = _animation.Get();
  if (clip && player && player->Current() == clip->assetName) player->Stop();
  // A clip played since, such as the burst of a chip whose hint was ending, keeps its own timer.
  if (_currentClip != name) return;
  _currentAnimDuration = 0;
  _currentClip.clear();
}

void ContentAnimator::ResetAnimation(std::string_view name) {
  const Mapped* clip = Find(name);
  ClipPlayer* player = _animation.Get();
  if (!clip) return;
  if (player && player->Current() == clip->assetName) {
    player->SetPosition(0);
    player->Stop();
  }
  _currentAnimDuration = 0;
}

void ContentAnimator::Replay(std::string_view name) {
  const Mapped* clip = Find(name);
  ClipPlayer* player = _animation.Get();
  if (!clip || !player || player->Current() != clip->assetName) {
    ResetAnimation(name);
    Play(name);
    return;
  }
  Restart(name, clip->length);
  player->PlayAgain();
}

std::vector<std::string> ContentAnimator::GetClipNames() const {
  std::vector<std::string> names;
  for (const IAnimated* animated : GetNode().GetAll<IAnimated>()) {
    for (std::string& name : animated->GetAnimationNames()) names.push_back(std::move(name));
  }
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void ContentAnimator::Describe(Fields& fields) {
  ABaseAnimator::Describe(fields);
  fields("Clips", Clips);
  fields("_animation", _animation);
}

void ContentAnimator::OnCreate() {
  // Only a clip that ignores the time scale needs a look every frame.
  SetWantsPhase(TickPhase::Update, IgnoreTimeScale);
  if (!_animation) _animation = GetNode().Get<ClipPlayer>();
  _clips.clear();
  for (const Clip& clip : Clips) {
    if (!clip.AnimationClip) continue;
    // Under the name that contents ask for, since a clip written in place has no name of its own.
    _clips.emplace(clip.Name, Mapped{clip.Name, clip.AnimationClip->Length()});
    if (ClipPlayer* player = _animation.Get(); player && !player->HasClip(clip.Name)) {
      player->AddClip(clip.Name, clip.AnimationClip);
    }
  }
}

void ContentAnimator::OnBuilt() {
  if (!_animation) _animation = GetNode().Get<ClipPlayer>();
}

void ContentAnimator::OnUpdate() {
  // A clip that ignores the time scale plays on while the game is paused; its timer stands still meanwhile.
  ClipPlayer* player = _animation.Get();
  if (!IgnoreTimeScale || !player || std::abs(GameTime::Scale()) > 0 || IsComplete()) return;
  player->SetPosition(player->Position() + GameTime::RealDelta());
}

}  // namespace ember

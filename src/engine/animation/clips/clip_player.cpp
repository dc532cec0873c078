/*
 * Runs named clips one at a time: a cursor keeps the time and the pose writes each picture to the
 * node's tree. Play and Queue lead to Start, Advance then moves the cursor, shows the picture and
 * delivers events, and Finish passes on to the next request. Showing, events and the Finished
 * handlers can call back into the player, so Advance and Finish compare the epoch before they go
 * on.
 */
#include "engine/animation/clips/clip_player.h"

namespace ember {

void ClipPlayer::Describe(Fields& fields) {
  AnimationPlayer::Describe(fields);
  fields("clips", _clips);
  fields("autoplay", autoplay);
  fields("fade", fade);
  fields.Action("Play", this, &ClipPlayer::PlayByName);
  fields.Action("Stop", this, &ClipPlayer::Stop);
}

void ClipPlayer::AddClip(std::string name, AssetRef<AnimationClip> clip) {
  // Otherwise the old clip would play on under a name that now means another.
  if (name == _current) Stop();
  _clips[std::move(name)] = {std::move(clip)};
}

const AnimationClip& ClipPlayer::ClipNamed(std::string_view name) const {
  const auto found = _clips.find(name);
  if (found == _clips.end()) throw MissingError(fmt::format("{} has no clip \"{}\"", GetNode().Path(), name));
  return *found->second.asset;
}

void ClipPlayer::Play(std::string name, std::optional<bool> loops) {
  _queue.clear();
  Start({std::move(name), loops});
}

void ClipPlayer::Queue(std::string name, std::optional<bool> loops) {
  // The queue can hold requests while nothing plays, namely while Finish raises its event, and a
  // new one must then line up behind them.
  if (!_isPlaying && _queue.empty()) return Start({std::move(name), loops});
  // Looked up only for its exception, so that an unknown name fails here and not when its turn
  // comes.
  ClipNamed(name);
  _queue.push_back({std::move(name), loops});
  _cursor.EndAfterThisLap();
}

void ClipPlayer::Start(Request request) {
  const AnimationClip& clip = ClipNamed(request.name);
  if (!_isPlaying) _pose.NoticeChanges();
  // After a stop there is no clip to blend from. A clip that has ended is still current, so its
  // last pose does blend into the next.
  StartFade(_current.empty() ? 0 : fade);
  _current = std::move(request.name);
  _cursor = ClipCursor(clip, request.loops.value_or(clip.Loops()));
  // With others waiting, a looping clip would never give way.
  if (!_queue.empty()) _cursor.EndAfterThisLap();
  _isPlaying = true;
  Restarted();
  Show();
}

void ClipPlayer::Stop() {
  if (_current.empty()) return;
  _current.clear();
  _cursor = {};
  _queue.clear();
  _isPlaying = false;
  StartFade(0);
  Restarted();
  // Comes last, because returning values to rest can wake behaviours that call the player, and
  // they must find it stopped.
  _pose.Release(GetNode());
}

void ClipPlayer::PlayAgain() {
  if (_current.empty()) return;
  const AnimationClip& clip = ClipNamed(_current);
  if (!_pose.ShowsAgainAlike(clip, GetNode())) {
    std::string name = _current;
    SetPosition(0);
    Stop();
    Play(std::move(name));
    return;
  }
  // The clip's first picture sets all that it moves from the same rest, so the pose need not go back to rest between.
  _queue.clear();
  StartFade(0);
  _cursor = ClipCursor(clip, clip.Loops());
  _isPlaying = true;
  Restarted();
  Show();
}

void ClipPlayer::SetPosition(float seconds) {
  if (_current.empty()) return;
  _cursor.JumpTo(seconds);
  // A finished clip that is moved back before its end plays on. A playing one that is moved to its
  // end still counts as playing, so the next Advance finishes it.
  _isPlaying = _isPlaying || !_cursor.HasEnded();
  StartFade(0);
  Restarted();
  Show();
}

void ClipPlayer::OnEnable() {
  if (!_current.empty()) {
    Restarted();
  } else if (!autoplay.empty()) {
    Play(autoplay);
  }
}

void ClipPlayer::Show() {
  _pose.Begin();
  if (const AnimationClip* clip = _cursor.GetClip()) _pose.Sample(*clip, GetNode(), _cursor.TimeInLap());
  _pose.Commit(Pose::Leftovers::ReturnToRest, FadeShare());
}

bool ClipPlayer::Advance(double seconds) {
  if (!_isPlaying && !IsFading()) return false;
  const std::uint32_t epoch = Epoch();
  _cursor.MoveTo(_cursor.Time() + seconds);
  AdvanceFade(seconds);
  Show();
  if (Epoch() == epoch && _isPlaying && DeliverEvents(_cursor, GetNode()) && _cursor.HasEnded()) Finish();
  return _isPlaying || IsFading();
}

void ClipPlayer::Finish() {
  const std::uint32_t epoch = Epoch();
  // Cleared before the event, so a handler that calls Queue with nothing waiting starts its clip
  // at once.
  _isPlaying = false;
  Finished.Raise(std::string(_current));
  if (Epoch() != epoch || _queue.empty()) return;
  Request next = std::move(_queue.front());
  // Removed before Start, which looks at the queue to decide whether the clip must end after one
  // lap.
  _queue.erase(_queue.begin());
  Start(std::move(next));
}

}  // namespace ember

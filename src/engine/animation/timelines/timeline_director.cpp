/*
 * Moves a timeline's clips, custom tracks and signals along one clock. Each step moves the
 * cursors, shows the pose, runs the mixers and then delivers events, so that a callback finds the
 * moment already shown. All of these may call back into the director; a changed epoch tells the
 * step that it was restarted or stopped and must not go on. The performance holds the state of one
 * playing and is dropped when the timeline, the performer or the playing changes.
 */
#include "engine/animation/timelines/timeline_director.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clips/state_animator.h"

namespace ember {

// Holds its own reference to the timeline, because cursors and inputs point to clips that the
// timeline owns.
struct TimelineDirector::Performance {
  struct Part {
    ClipCursor cursor;
    Ref<Node> root;
    double start = 0;
  };

  struct Track {
    std::unique_ptr<TrackMixer> mixer;
    std::vector<TrackInput> inputs;
  };

  Performance(AssetRef<TimelineAsset> played, Node& root, Node& ownRoot)
      : timeline(std::move(played)), duration(timeline->Duration()) {
    // The own tracks must stay at index 0: Show skips that part when a performer shows them
    // instead. Their root can be the performer's node, while placed clips are looked up from the
    // director's.
    parts.push_back({ClipCursor(*timeline, false), &ownRoot});
    for (const PlacedClip& placed : timeline->PlacedClips()) {
      // Guarded one by one. NodeBelow throws before the list is changed, so a missing node leaves
      // no half-made part behind.
      Guard("a timeline", [&] {
        parts.push_back({ClipCursor(*placed.clip, placed.clip->Loops()), &placed.NodeBelow(root), placed.at});
        parts.back().cursor.EndAt(placed.Length());
      });
    }
    for (const auto& custom : timeline->CustomTracks()) {
      Track& track = tracks.emplace_back(Track{custom->MakeMixer()});
      for (const auto& clip : custom->clips) track.inputs.push_back({clip.get()});
    }
  }

  void JumpTo(double time) {
    // A part that starts at 3 s stands at -2 when the timeline is at 1 s.
    for (Part& part : parts) part.cursor.JumpTo(time - part.start);
  }

  AssetRef<TimelineAsset> timeline;
  // Has to be declared after the timeline, from which the constructor computes it.
  double duration;
  /// The timeline's own tracks come first.
  std::vector<Part> parts;
  std::vector<Track> tracks;
};

void TimelineDirector::Describe(Fields& fields) {
  AnimationPlayer::Describe(fields);
  fields("timeline", _timeline);
  fields("wrap", wrap);
  fields("autoplay", autoplay);
  fields.Action("Play", this, &TimelineDirector::PlayOwn);
  fields.Action("Stop", this, &TimelineDirector::Stop);
}

void TimelineDirector::SetTimeline(AssetRef<TimelineAsset> timeline) {
  _timeline.asset = std::move(timeline);
  _performance.reset();
  _time = 0;
  Restarted();
  if (!_timeline.asset) Stop();
}

void TimelineDirector::SetPerformer(StateAnimator* performer) {
  if (_performer == performer) return;
  if (_performer) _performer->EndGesture();
  _performer = performer;
  // The root of the own tracks depends on the performer. The time is kept, and Current brings the
  // new performance to it.
  _performance.reset();
}

void TimelineDirector::Play() {
  if (!_timeline.asset) return;
  _performance.reset();
  _time = 0;
  // Set up before the director counts as playing, so a failure here does not start it.
  Current();
  _isPlaying = true;
  Restarted();
  Evaluate();
}

void TimelineDirector::Play(AssetRef<TimelineAsset> timeline) {
  SetTimeline(std::move(timeline));
  Play();
}

void TimelineDirector::Play(AssetRef<TimelineAsset> timeline, TimelineWrap atEnd) {
  wrap = atEnd;
  Play(std::move(timeline));
}

void TimelineDirector::Stop() {
  _performance.reset();
  _time = 0;
  if (_performer) _performer->EndGesture();
  // The flag falls before the event is raised, so a handler that calls Stop again does not raise
  // it twice, and one that calls Play is not undone.
  if (!std::exchange(_isPlaying, false)) return;
  Restarted();
  Stopped.Raise();
}

void TimelineDirector::SetTime(double seconds) {
  _time = std::clamp(seconds, 0.0, Duration());
  // The cursors jump instead of moving, so the signals in between are not delivered. Nothing is
  // shown until the next step or Evaluate.
  if (_performance) _performance->JumpTo(_time);
  Restarted();
}

void TimelineDirector::Evaluate() {
  if (!_timeline.asset) return;
  _pose.NoticeChanges();
  // The returned pointer lives until the call is over, even if a callback drops the performance
  // meanwhile.
  Show(*Current(), _time);
}

void TimelineDirector::OnEnable() {
  // Disabling stops the director, so it can only be playing here if it was told to while inactive.
  // It then goes on from its present time.
  if (_isPlaying) {
    Restarted();
  } else if (autoplay) {
    Play();
  }
}

std::shared_ptr<TimelineDirector::Performance> TimelineDirector::Current() {
  if (!_performance) {
    Node& ownRoot = _performer ? _performer->GetNode() : GetNode();
    _performance = std::make_shared<Performance>(_timeline.asset, GetNode(), ownRoot);
    _performance->JumpTo(_time);
  }
  return _performance;
}

void TimelineDirector::Show(Performance& performance, double since) {
  const std::uint32_t epoch = Epoch();
  _pose.Begin();
  for (const Performance::Part& part : std::span(performance.parts).subspan(_performer ? 1 : 0)) {
    if (!part.root || !HasElapsed(_time, part.start)) continue;
    _pose.Sample(*part.cursor.GetClip(), *part.root, part.cursor.TimeInLap());
  }
  _pose.Commit(Pose::Leftovers::Stay);
  if (Epoch() == epoch && _performer) _performer->ShowGesture(*performance.timeline, static_cast<float>(_time));
  if (Epoch() == epoch) Mix(performance, since);
}

void TimelineDirector::Mix(Performance& performance, double since) {
  const std::uint32_t epoch = Epoch();
  for (Performance::Track& track : performance.tracks) {
    for (TrackInput& input : track.inputs) {
      const float start = input.clip->at;
      const float end = start + input.clip->length;
      // Lets a step that leaps over a clip still give it weight: for a clip from 1 to 1.1 and a
      // step from 0.9 to 1.2, the weight is 1, and in the next step 0. The second half covers a
      // start that falls on the time shown, as when Play shows time 0.
      const bool hasJustBegun = !HasElapsed(since, start) || HasElapsed(start, _time);
      // A clip that ends with the timeline keeps its weight at the last moment, and so while the
      // director holds there.
      const bool lasts = !HasElapsed(_time, end) || HasElapsed(end, performance.duration);
      input.weight = HasElapsed(_time, start) && (lasts || hasJustBegun) ? 1 : 0;
    }
    Guard("a timeline's track", [&] { track.mixer->Mix(*this, track.inputs); });
    if (Epoch() != epoch) return;
  }
}

bool TimelineDirector::PlayTo(Performance& performance, double time) {
  const std::uint32_t epoch = Epoch();
  const double since = std::exchange(_time, time);
  for (Performance::Part& part : performance.parts) part.cursor.MoveTo(time - part.start);
  Show(performance, since);
  for (Performance::Part& part : performance.parts) {
    // Asked anew for each part, as the events of one may restart or stop the director.
    if (Epoch() == epoch && part.root && HasElapsed(time, part.start)) DeliverEvents(part.cursor, *part.root);
  }
  return Epoch() == epoch;
}

bool TimelineDirector::Advance(double seconds) {
  if (!_isPlaying) return false;
  // Held here because a callback may call Stop or Play, which drops the member while the step
  // still uses it.
  const std::shared_ptr<Performance> performance = Current();
  const double duration = performance->duration;
  const double time = _time + seconds * (_performer ? std::max(_performer->speed, 0.0f) : 1);
  const bool isAtEnd = HasElapsed(time, duration);
  // The exact end is shown first, whatever the wrap, so that the last pose and the last signals
  // are not lost in a long step.
  if (!PlayTo(*performance, isAtEnd ? duration : time) || !isAtEnd) return true;

  if (wrap == TimelineWrap::Hold) return false;
  if (wrap == TimelineWrap::None && !performance->timeline->Loops()) {
    Stop();
    return false;
  }
  // Also keeps a duration of zero away from the division below.
  if (duration < kTickSeconds) return false;
  performance->JumpTo(_time = 0);
  // With a duration of 2, a step to 2.2 goes on to 0.2 in the new lap. A step to 6.5 goes to 0.5,
  // and the laps between are left out along with their signals. The mixers live on from lap to
  // lap.
  PlayTo(*performance, std::fmod(std::max(time - duration, 0.0), duration));
  return true;
}

}  // namespace ember

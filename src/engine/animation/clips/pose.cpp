/*
 * Works out what clips set on a node's tree, writes it, and gives back the values that were there
 * before. A binding links the tracks of one clip under one root to channels, and the pose's clips
 * share the channels, so two clips that move the same property also share its rest value. Sample
 * notes what is wanted and Commit writes it. Channels are only ever appended, so links keep
 * indices, which stay good when the vectors grow.
 */
#include "engine/animation/clips/pose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clips/animation_clip.h"
#include "engine/core/engine_log.h"

namespace ember {
namespace {

/// Angles and anchored places do not read back exactly as they were written.
constexpr float kReadBackTolerance = 1e-3f;

template <class Channel, class Target>
std::size_t ChannelOf(std::vector<Channel>& channels, Target Channel::*member, const Target& target) {
  // When nothing is found, the index equals the old size, which is where the new channel lands.
  const std::size_t index = std::ranges::find(channels, target, member) - channels.begin();
  if (index == channels.size()) channels.push_back({target});
  return index;
}

}  // namespace

void Pose::NoticeChanges() {
  for (NumberChannel& channel : _numbers) {
    if (!channel.isHeld || !channel.number.Exists()) continue;
    // A number that is let go here is read afresh as rest by the next Want. If 5 was shown and 7
    // is found, 7 becomes the rest; 5.0004 is within the tolerance and stays held.
    channel.isHeld = std::abs(channel.number.Way(channel.shown, channel.number.Get())) < kReadBackTolerance;
  }
  // Values are not compared. Forgetting the key that was shown makes the next Commit set it again,
  // even if it is the same one.
  for (ValueChannel& channel : _values) channel.shown = nullptr;
}

void Pose::StartFade() {
  for (NumberChannel& channel : _numbers) channel.fadeStart = channel.shown;
}

void Pose::Begin() {
  for (NumberChannel& channel : _numbers) channel.isWanted = false;
  for (ValueChannel& channel : _values) channel.wanted = nullptr;
}

inline const Pose::Binding& Pose::Bind(const AnimationClip& clip, Node& root) {
  if (_lastBound < _bindings.size() && _bindings[_lastBound].IsOf(clip, root)) return _bindings[_lastBound];
  return Rebind(clip, root);
}

inline void Pose::Want(NumberChannel& channel, ClipTrack::Blend blend, float key) {
  if (!channel.number.Exists()) return;
  // Only the first hold reads the number. The blend then starts from where the number stands, and
  // later samples do not mistake an animated number for the rest.
  if (!std::exchange(channel.isHeld, true)) channel.rest = channel.shown = channel.fadeStart = channel.number.Get();
  channel.isWanted = true;
  channel.wanted = key;
  // Relative to the rest, not to an earlier sample of the same picture: with a rest of 2 and a key
  // of 3, Add gives 5 and Multiply 6.
  if (blend == ClipTrack::Blend::Add) channel.wanted += channel.rest;
  if (blend == ClipTrack::Blend::Multiply) channel.wanted *= channel.rest;
}

void Pose::Sample(const AnimationClip& clip, Node& root, float time) {
  const Binding& binding = Bind(clip, root);
  Vec4 numbers{0};
  for (const Link& link : binding.numbers) {
    // The links of one track stand together, from component 0 upwards, so the numbers are worked
    // out once per track and reused for its other components.
    if (link.component == 0) numbers = link.track->NumbersAt(time, clip.UsualEase());
    Want(_numbers[link.channel], link.track->blend, numbers[link.component]);
  }
  for (const Link& link : binding.values) {
    // Before its first key a value track wants nothing, whereas a number track already shows its
    // first key.
    if (const ClipKey* key = link.track->KeyAt(time)) {
      _values[link.channel].wanted = key;
      _values[link.channel].wantedBy = &clip;
    }
  }
}

inline void Pose::Commit(NumberChannel& channel, Leftovers leftovers, float fade) {
  // A number that is wanted was found alive by its `Want` in this picture, and setting numbers destroys nothing.
  if (!channel.isHeld) return;
  if (!channel.isWanted && (leftovers == Leftovers::Stay || !channel.number.Exists())) return;
  const float goal = channel.isWanted ? channel.wanted : channel.rest;
  // A blend from 10 to 20 stands at 12.5 when `fade` is 0.25, where the way is the plain
  // difference. At 1 the goal itself is written, free of rounding.
  channel.shown = fade < 1 ? channel.fadeStart + channel.number.Way(channel.fadeStart, goal) * fade : goal;
  // A number on its way back to rest stays held until the fade is over.
  channel.isHeld = channel.isWanted || fade < 1;
  channel.number.Set(channel.shown);
}

void Pose::Commit(Leftovers leftovers, float fade) {
  for (NumberChannel& channel : _numbers) Commit(channel, leftovers, fade);
  // By index, because setting a value can wake behaviours that use this pose and add channels,
  // which would break iterators.
  for (std::size_t i = 0; i < _values.size(); ++i) Commit(_values[i], leftovers);
}

void Pose::Commit(ValueChannel& channel, Leftovers leftovers) {
  const bool isDue = channel.wanted ? channel.wanted != channel.shown && channel.wantedBy
                                    : channel.isHeld && leftovers == Leftovers::ReturnToRest;
  if (!isDue || !channel.value.Exists()) return;
  // Noted before the attempt, so a key that cannot be set is not tried again with every picture.
  channel.shown = channel.wanted;
  Guard("a clip's track", [&] {
    if (!channel.isHeld) channel.rest = channel.value.Get();
    channel.isHeld = channel.wanted != nullptr;
    // Copies, because the channel may move while the value is set.
    const AnimatedValue target = channel.value;
    const Json value = channel.wanted ? channel.wanted->value : channel.rest;
    target.Set(value, channel.wantedBy ? channel.wantedBy->Pack() : nullptr);
  });
}

bool Pose::ShowsAgainAlike(const AnimationClip& clip, Node& root) { return Bind(clip, root).isPlain; }

void Pose::Release(const Node& root) {
  // Comes first, so that numbers which somebody else has changed are let go and not overwritten
  // with their old rest.
  NoticeChanges();
  for (ValueChannel& channel : _values) {
    if (channel.value.IsActivityOf(root)) channel.isHeld = false;
  }
  Begin();
  Commit(Leftovers::ReturnToRest);
}

const Pose::Binding& Pose::Rebind(const AnimationClip& clip, Node& root) {
  const ObjectId clipId = clip.Identity();
  const ObjectId rootId = root.Identity();
  const auto isOf = [&](const Binding& binding) { return binding.clip == clipId && binding.root == rootId; };
  const auto found = std::ranges::find_if(_bindings, isOf);
  // If none is found, this is the index at which the new binding is appended below.
  _lastBound = static_cast<std::size_t>(found - _bindings.begin());
  if (found != _bindings.end()) return *found;
  Binding binding{clipId, rootId};
  for (const ClipTrack& track : clip.Tracks()) {
    // Caught for each track, so the others still play. The binding is kept all the same, so a
    // misfit is logged once for a clip and root.
    try {
      AddLinks(binding, track, FindAnimatedProperty(root, track));
    } catch (const DataError& error) {
      const std::string& name = clip.AssetName();
      EngineLog::Error(fmt::format("Clip {}: {}", name.empty() ? "written in place" : name, error.what()));
    }
  }
  binding.isPlain = binding.values.empty() && std::ranges::all_of(binding.numbers, [this](const Link& link) {
                      return _numbers[link.channel].number.ReadsBackExactly();
                    });
  return _bindings.emplace_back(std::move(binding));
}

void Pose::AddLinks(Binding& binding, const ClipTrack& track, const AnimatedProperty& property) {
  if (property.value) binding.values.push_back({&track, 0, ChannelOf(_values, &ValueChannel::value, *property.value)});
  int component = 0;
  // Sample counts on this order of components.
  for (const AnimatedNumber& number : property.numbers) {
    binding.numbers.push_back({&track, component++, ChannelOf(_numbers, &NumberChannel::number, number)});
  }
}

}  // namespace ember

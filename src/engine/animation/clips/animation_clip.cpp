/*
 * Reads the short array forms of a clip, settles its events and length, and checks it against a
 * tree of nodes. The `FieldType` readers run first; `AfterRead` then merges the sounds into the
 * events. `CheckFit` finds nodes and properties with the same functions that serve the tracks
 * elsewhere in the animation code.
 */
#include "engine/animation/clips/animation_clip.h"

#include <algorithm>

#include "engine/animation/clips/animated_property.h"

namespace ember {
namespace {

// Reads the time that opens both forms and returns the whole array, which then has at least two
// items, so callers may take index 1 unchecked. `form` is the error text for a wrong shape.
const Json::Array& ReadCue(float& time, const Json& json, Reader& reader, std::size_t mostItems, const char* form) {
  if (!json.IsArray() || json.AsArray().size() < 2 || json.AsArray().size() > mostItems) throw DataError(form);
  ReadValue(time, json.AsArray()[0], reader);
  if (time < 0) throw DataError("a time cannot be negative");
  return json.AsArray();
}

}  // namespace

template <>
struct FieldType<ClipEvent> {
  static void Read(ClipEvent& event, const Json& json, Reader& reader) {
    const Json::Array& items =
        ReadCue(event.time, json, reader, 3, "an event is [time, name] or [time, name, argument]");
    std::tie(event.path, event.name) = SplitAddress(items[1].AsString());
    if (event.name.empty()) throw DataError("the event has no name");
    if (items.size() == 3) event.argument = items[2];
  }
};

template <>
struct FieldType<AnimationClip::SoundCue> {
  static void Read(AnimationClip::SoundCue& cue, const Json& json, Reader& reader) {
    ReadValue(cue.sound, ReadCue(cue.time, json, reader, 2, "a sound is [time, name]")[1], reader);
    if (!cue.sound) throw DataError("the sound has no name");
  }
};

template <>
struct FieldType<AnimationClip::TrackList> {
  static void Read(AnimationClip::TrackList& list, const Json& json, Reader& reader) {
    ReadValue(list.tracks, json, reader);
    // Held weakly, so the clip does not keep its pack alive.
    list.pack = reader.pack;
  }
};

void AnimationClip::Describe(Fields& fields) {
  DataAsset::Describe(fields);
  fields("length", _length);
  fields("loop", _loops);
  fields("ease", _ease);
  fields("tracks", _list);
  fields("events", _events);
  fields("sounds", _sounds);
}

void AnimationClip::AfterRead() {
  // Sounds go behind the events and the sort is stable, so at equal times an event comes before a
  // sound. The exchange empties `_sounds`, as they now live in `_events`.
  for (const SoundCue& cue : std::exchange(_sounds, {})) _events.push_back({.time = cue.time, .sound = cue.sound});
  std::ranges::stable_sort(_events, {}, &ClipEvent::time);
  _length = std::max(_length, _events.empty() ? 0 : _events.back().time);
  // Needs at least one key in each track. With "length" 1 and a last key at 1.5, the clip's length
  // is 1.5.
  for (const ClipTrack& track : Tracks()) _length = std::max(_length, track.keys.back().time);
}

void AnimationClip::CheckFit(Node& root) const {
  for (const ClipTrack& track : Tracks()) {
    const AnimatedProperty property = FindAnimatedProperty(root, track);
    // Numbers need no more than the width check that `FindAnimatedProperty` has made.
    if (property.value) property.value->CheckKeys(track, *this);
  }
  for (const ClipEvent& event : _events) {
    // Only the node must exist; whether an action or a listener takes the name shows when the
    // event is delivered.
    if (!FindAnimatedNode(root, event.path)) {
      throw DataError(fmt::format("event \"{}\": {} has no node \"{}\"", event.name, root.Path(), event.path));
    }
  }
}

void detail::CheckFitLater(const Reader& reader, std::function<void(Node&)> check) {
  // The node may be gone by the time the check runs, and then it is skipped.
  reader.CheckLater([root = Ref<Node>(reader.node), check = std::move(check)] {
    if (root) check(*root);
  });
}

}  // namespace ember

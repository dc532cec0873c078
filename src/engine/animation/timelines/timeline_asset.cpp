/*
 * Reads a timeline, checks it and works out how long it lasts. AfterRead has to succeed first: the
 * other methods follow the clip references without testing them, and the director relies on the
 * order it sorts them into.
 */
#include "engine/animation/timelines/timeline_asset.h"

#include <algorithm>

#include "engine/animation/clips/animated_property.h"

namespace ember {

void PlacedClip::Describe(Fields& fields) {
  fields("at", at);
  fields("clip", clip);
  fields("node", node);
  fields("length", length);
}

Node& PlacedClip::NodeBelow(Node& root) const {
  if (Node* found = FindAnimatedNode(root, node)) return *found;
  throw DataError(fmt::format("{} has no node \"{}\" for the clip at {} s", root.Path(), node, at));
}

void TimelineAsset::Describe(Fields& fields) {
  AnimationClip::Describe(fields);
  fields("clips", _clips);
  fields("custom", _custom);
}

void TimelineAsset::AfterRead() {
  AnimationClip::AfterRead();
  for (const PlacedClip& placed : _clips) {
    // This comes before anything that asks for a clip's length, since without a length of its own
    // an entry asks the clip.
    if (!placed.clip) throw DataError("an entry of \"clips\" names no clip");
    if (placed.at < 0 || placed.length.value_or(0) < 0) throw DataError("a time cannot be negative");
  }
  for (const auto& track : _custom) {
    if (!track || !std::ranges::all_of(track->clips, [](const auto& clip) { return clip != nullptr; })) {
      throw DataError("a custom track or clip cannot be null");
    }
  }
  // Stable, so that clips with the same start keep the order of the data.
  std::ranges::stable_sort(_clips, {}, &PlacedClip::at);
}

double TimelineAsset::Duration() const {
  // With tracks of 1 s and a clip of 0.5 s placed at 2 s, the result is 2.5.
  float end = Length();
  for (const PlacedClip& placed : _clips) end = std::max(end, placed.at + placed.Length());
  for (const auto& track : _custom) {
    for (const auto& clip : track->clips) end = std::max(end, clip->at + clip->length);
  }
  return end;
}

void TimelineAsset::CheckFit(Node& root) const {
  AnimationClip::CheckFit(root);
  // Only the tracks and events of a placed clip are played, even if it is a timeline itself.
  for (const PlacedClip& placed : _clips) placed.clip->AnimationClip::CheckFit(placed.NodeBelow(root));
}

}  // namespace ember

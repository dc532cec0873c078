/*
 * Reads a clip's tracks from JSON and works out their numbers at a given time. ReadTrack splits
 * the address and passes each key to AddKey, which checks the order of times and settles the
 * track's width. KeyAt and NumbersAt rely on what the reading enforces: at least one key, and
 * times that never fall.
 */
#include "engine/animation/clips/clip_track.h"

#include <algorithm>

#include "engine/data/field_types.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

constexpr int kMostNumbers = 4;

/// Fills in the key's numbers and returns how many were written.
int ReadNumbers(ClipKey& key, Reader& reader) {
  const Json& value = key.value;
  if (value.IsNumber()) {
    ReadValue(key.numbers.x, value, reader);
    // Filling all four lets a single number blend with a vector: 2 becomes (2, 2, 2, 2).
    key.numbers = Vec4(key.numbers.x);
    return 1;
  }
  if (const std::optional<Rgba> color = value.IsString() ? ParseRgba(value.AsString()) : std::nullopt) {
    key.numbers = {color->r, color->g, color->b, color->a};
    return kMostNumbers;
  }
  if (!value.IsArray() || value.AsArray().size() > kMostNumbers) return 0;
  // Checked before anything is written, so a mixed array leaves the numbers as they were. An empty
  // array passes and counts 0.
  if (!std::ranges::all_of(value.AsArray(), &Json::IsNumber)) return 0;
  int count = 0;
  for (const Json& number : value.AsArray()) ReadValue(key.numbers[count++], number, reader);
  return count;
}

void AddKey(ClipTrack& track, ClipKey key, Reader& reader) {
  const bool isFirst = track.keys.empty();
  // Equal times are let through and make a jump: with keys at 0, 1 and 1, KeyAt goes straight on
  // to the third once 1 is reached.
  if (key.time < (isFirst ? 0 : track.keys.back().time)) throw DataError("the times of the keys must rise from 0");
  const int width = ReadNumbers(key, reader);
  if (width > 1 && track.width > 1 && width != track.width)
    throw DataError("the keys differ in their count of numbers");
  // Single numbers go with any width, so widths 1, 3, 1 give 3. One key without numbers makes the
  // width 0, and it stays 0 whatever follows.
  track.width = isFirst || (width > 0 && track.width > 0) ? std::max(track.width, width) : 0;
  track.keys.push_back(std::move(key));
}

ClipKey ReadKey(const Json& json, Reader& reader) {
  if (!json.IsArray() || json.AsArray().size() < 2 || json.AsArray().size() > 3) {
    throw DataError("a key is [time, value] or [time, value, ease]");
  }
  const Json::Array& items = json.AsArray();
  ClipKey key{.value = items[1]};
  ReadValue(key.time, items[0], reader);
  if (items.size() == 3) ReadValue(key.ease, items[2], reader);
  return key;
}

ClipTrack ReadTrack(const std::string& name, const Json& json, Reader& reader) {
  ClipTrack track{.name = name};
  std::tie(track.path, track.property) = SplitAddress(name);
  if (name.ends_with('+') || name.ends_with('*')) {
    track.blend = name.ends_with('+') ? ClipTrack::Blend::Add : ClipTrack::Blend::Multiply;
    // The name's last character is also the property's last, so there is one to remove.
    // "Icon:scale*" leaves "scale", and a bare "*" leaves nothing, which is refused below.
    track.property.pop_back();
  }
  if (track.property.empty()) throw DataError("the track names no property");

  // A bare value is one key at time 0. An array is taken as a list of keys, so a constant vector
  // has to be written inside a key.
  if (!json.IsArray()) {
    AddKey(track, {.value = json}, reader);
    return track;
  }
  for (const Json& item : json.AsArray()) {
    reader.Within(std::to_string(track.keys.size()), item, [&] { AddKey(track, ReadKey(item, reader), reader); });
  }
  if (track.keys.empty()) throw DataError("a track needs a key");
  return track;
}

}  // namespace

std::pair<std::string, std::string> SplitAddress(const std::string& address) {
  // The last colon counts: "A:B:angle" gives the path "A:B".
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos) return {{}, address};
  return {address.substr(0, colon), address.substr(colon + 1)};
}

const ClipKey* ClipTrack::KeyAt(float time) const {
  const ClipKey* reached = nullptr;
  for (const ClipKey& key : keys) {
    if (!HasElapsed(time, key.time)) break;
    reached = &key;
  }
  return reached;
}

Vec4 ClipTrack::NumbersAt(float time, Ease usualEase) const {
  const ClipKey* from = KeyAt(time);
  if (!from) return keys.front().numbers;
  // Nothing follows the last key, so `from[1]` below must not be reached for it.
  if (from == &keys.back()) return from->numbers;
  const ClipKey& to = from[1];
  // The ease belongs to the key being approached. Going from 10 at second 1 to 20 at second 3,
  // time 2.5 gives a share of 0.75 and, with a linear ease, 17.5.
  const float share = ApplyEase(to.ease.value_or(usualEase), InverseLerp(from->time, to.time, time));
  return LerpUnclamped(from->numbers, to.numbers, share);
}

void FieldType<std::vector<ClipTrack>>::Read(std::vector<ClipTrack>& tracks, const Json& json, Reader& reader) {
  tracks.clear();
  for (const Json::Member& member : json.AsObject()) {
    reader.Within(member.key, member.value, [&] { tracks.push_back(ReadTrack(member.key, member.value, reader)); });
  }
}

}  // namespace ember

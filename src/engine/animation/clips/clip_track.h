/// The keys of one property of one node. docs/content.md shows how they are written.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/data/fields.h"

namespace ember {

struct ClipKey {
  float time = 0;
  Json value;
  /// The value as numbers, where it is a number, a vector or a colour. A single number fills all four.
  Vec4 numbers{0};
  /// How this key is reached from the one before.
  std::optional<Ease> ease;
};

struct ClipTrack {
  /// What a key's numbers do to those of the rest pose.
  enum class Blend { Replace, Add, Multiply };

  /// As it was written: "Icon:scale*".
  std::string name;
  std::string path;
  std::string property;
  Blend blend = Blend::Replace;
  /// At least one, in order of time.
  std::vector<ClipKey> keys;
  /// How many numbers the keys have; 0 when they are something else.
  int width = 0;

  /// The last key that has been reached, or null before the first.
  const ClipKey* KeyAt(float time) const;
  /// Level before the first key and after the last. `usualEase` is for keys that name none.
  Vec4 NumbersAt(float time, Ease usualEase) const;
};

/// An object whose keys are the tracks' names.
template <>
struct FieldType<std::vector<ClipTrack>> {
  static void Read(std::vector<ClipTrack>& tracks, const Json& json, Reader& reader);
};

/// Splits "Body/Arm:angle" into the path and the rest. Without a colon the path is empty.
std::pair<std::string, std::string> SplitAddress(const std::string& address);

}  // namespace ember

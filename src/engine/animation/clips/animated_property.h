/// Finds what a track's name leads to, and reads and writes it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/clips/clip_track.h"
#include "engine/core/ref.h"

namespace ember {

class AnimationClip;
class Behaviour;

/// One number of a node's place, or of a behaviour's field. Only to be used while it `Exists`.
class AnimatedNumber final {
 public:
  enum class Kind { X, Y, Z, ScaleX, ScaleY, Angle, Width, Height, Stored };

  AnimatedNumber(Node& node, Kind kind);
  AnimatedNumber(Behaviour& behaviour, float& stored);

  bool Exists() const { return Object::Find(_owner) != nullptr; }
  float Get() const;
  void Set(float value) const;
  /// How far it is from one value to another; for an angle, the short way round.
  float Way(float from, float to) const;
  /// Whether `Get` gives back exactly what `Set` wrote. An angle goes through a turn and back.
  bool ReadsBackExactly() const { return _kind != Kind::Angle; }

  bool operator==(const AnimatedNumber&) const = default;

 private:
  ObjectId _owner;
  Kind _kind;
  Node* _node = nullptr;
  float* _stored = nullptr;
};

/// Something that jumps from key to key: a node's activity, a sprite, any other field.
class AnimatedValue final {
 public:
  /// The node's activity.
  explicit AnimatedValue(Node& node);
  AnimatedValue(Behaviour& behaviour, std::string_view fieldName, Field field);

  bool Exists() const { return Object::Find(_owner) != nullptr; }
  bool IsActivityOf(const Node& node) const;
  Json Get() const;
  /// May wake or disable behaviours. `pack` is where names are looked up.
  void Set(const Json& value, std::shared_ptr<AssetPack> pack) const;
  /// Throws `DataError` for a key that the field does not accept.
  void CheckKeys(const ClipTrack& track, const AnimationClip& clip) const;

  bool operator==(const AnimatedValue& other) const { return _owner == other._owner && _name == other._name; }

 private:
  ObjectId _owner;
  Node* _node;
  Behaviour* _behaviour = nullptr;
  std::string _name;
  std::optional<Field> _field;
};

/// Numbers, or else a value.
struct AnimatedProperty {
  std::vector<AnimatedNumber> numbers;
  std::optional<AnimatedValue> value;
};

/// Follows a path from `root`. Its first name may also be that of any node further down, such as a bone.
Node* FindAnimatedNode(Node& root, std::string_view path);

/// Throws `DataError`, naming the track and the node, when there is no such property or the keys are not of its kind.
AnimatedProperty FindAnimatedProperty(Node& root, const ClipTrack& track);

}  // namespace ember

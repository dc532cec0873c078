/*
 * Turns a track's path and property name into something that can be read and written.
 * `FindAnimatedProperty` finds the node, then tries "active", the table of place properties and at
 * last the fields of the node's behaviours. It gives back either numbers, which can be blended, or
 * one value, which can only be replaced. Both hold raw pointers beside the id of their owner, and
 * `Exists` looks up that id without touching the pointers.
 */
#include "engine/animation/clips/animated_property.h"

#include <array>
#include <cmath>

#include "engine/animation/clips/animation_clip.h"
#include "engine/core/run_local.h"

namespace ember {
namespace {

using Kind = AnimatedNumber::Kind;

// Covers `count` numbers from `first` on, in the order of `Kind`: "position" gives X, Y and Z,
// "size" gives Width and Height. Reordering that enum changes what these names reach.
struct PlaceProperty {
  std::string_view name;
  Kind first;
  int count;
};

constexpr std::array kPlaceProperties{
    PlaceProperty{"position", Kind::X, 3},    PlaceProperty{"x", Kind::X, 1},
    PlaceProperty{"y", Kind::Y, 1},           PlaceProperty{"z", Kind::Z, 1},
    PlaceProperty{"scale", Kind::ScaleX, 2},  PlaceProperty{"scaleX", Kind::ScaleX, 1},
    PlaceProperty{"scaleY", Kind::ScaleY, 1}, PlaceProperty{"angle", Kind::Angle, 1},
    PlaceProperty{"size", Kind::Width, 2},    PlaceProperty{"width", Kind::Width, 1},
    PlaceProperty{"height", Kind::Height, 1},
};

// Changes one axis of a copy, because the node's setters take whole vectors and the other axes
// must stay as they were.
template <class Vector>
Vector With(Vector vector, int axis, float value) {
  vector[axis] = value;
  return vector;
}

// Tries the whole path from this node first and then from each child, depth first, so the first
// match in that order wins.
Node* FindBelow(const Node& node, std::string_view path) {
  if (Node* found = node.Find(path)) return found;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = FindBelow(node.Child(i), path)) return found;
  }
  return nullptr;
}

/// "Type.field.x", of which the type and the component can be left out.
struct FieldAddress {
  std::string_view type;
  std::string_view field;
  std::optional<std::size_t> component;

  // "Image.color.a" gives the type "Image", the field "color" and component 3; "color.a" gives the
  // same without a type. A single letter of the list after the last dot is taken as a component,
  // never as a field's name.
  static FieldAddress Parse(std::string_view text) {
    constexpr std::string_view kComponents = "xyzwrgba";
    FieldAddress address{.field = text};
    if (text.size() > 2 && text[text.size() - 2] == '.' && kComponents.find(text.back()) != std::string_view::npos) {
      // The letters form two sets of four, so x and r both give 0, and w and a both give 3.
      address.component = kComponents.find(text.back()) % 4;
      address.field.remove_suffix(2);
    }
    if (const std::size_t dot = address.field.find('.'); dot != std::string_view::npos) {
      address.type = address.field.substr(0, dot);
      address.field.remove_prefix(dot + 1);
    }
    return address;
  }
};

// Takes the first behaviour that has the field and, if a component is wanted, enough numbers in
// it. One that falls short is passed over and the search goes on.
std::optional<AnimatedProperty> FindStored(const Node& node, const FieldAddress& address) {
  for (const auto& behaviour : node.Behaviours()) {
    // Compares the behaviour's own dynamic type, so the name of a base class does not match a
    // derived one.
    if (!address.type.empty() && TypeName(typeid(*behaviour)) != address.type) continue;
    const std::optional<Field> field = Fields::FindField(*behaviour, address.field);
    if (!field) continue;
    std::span<float> floats = field->Floats();
    if (address.component) {
      if (*address.component >= floats.size()) continue;
      floats = floats.subspan(*address.component, 1);
    }
    AnimatedProperty property;
    for (float& number : floats) property.numbers.emplace_back(*behaviour, number);
    // No component can be wanted here: with an empty span the check above has already moved on.
    if (floats.empty()) property.value.emplace(*behaviour, address.field, *field);
    return property;
  }
  return std::nullopt;
}

// The node's own names come first, so a behaviour's field called "width" is only reached with its
// type in front, as in "Type.width".
std::optional<AnimatedProperty> FindProperty(Node& node, std::string_view name) {
  if (name == "active") return AnimatedProperty{.value = AnimatedValue(node)};
  for (const PlaceProperty& place : kPlaceProperties) {
    if (place.name != name) continue;
    AnimatedProperty property;
    for (int i = 0; i < place.count; ++i) property.numbers.emplace_back(node, Kind{static_cast<int>(place.first) + i});
    return property;
  }
  const FieldAddress address = FieldAddress::Parse(name);
  std::optional<AnimatedProperty> stored = FindStored(node, address);
  constexpr std::size_t kAlpha = 3;
  // A real field called "alpha" wins. Without one, "Image.alpha" means the same as
  // "Image.color.a".
  return !stored && address.field == "alpha" ? FindStored(node, {address.type, "color", kAlpha}) : stored;
}

// The reader's node and root are both the animated node itself, not the root of the animation.
void ReadInto(const Field& field, std::string_view name, const Json& value, Node& node,
              std::shared_ptr<AssetPack> pack) {
  Reader reader(node.Path(), Strictness::Strict);
  reader.pack = std::move(pack);
  reader.node = reader.root = &node;
  reader.Within(name, value, [&] { field.Read(value, reader); });
}

}  // namespace

AnimatedNumber::AnimatedNumber(Node& node, Kind kind) : _owner(node.Identity()), _kind(kind), _node(&node) {}

// The owner is the behaviour and not its node, since the number lies within the behaviour and goes
// with it.
AnimatedNumber::AnimatedNumber(Behaviour& behaviour, float& stored)
    : _owner(behaviour.Identity()), _kind(Kind::Stored), _stored(&stored) {}

// clang-format off
float AnimatedNumber::Get() const {
  switch (_kind) {
    case Kind::X: return _node->AnchoredPosition().x;
    case Kind::Y: return _node->AnchoredPosition().y;
    case Kind::Z: return _node->LocalPosition().z;
    case Kind::ScaleX: return _node->LocalScale().x;
    case Kind::ScaleY: return _node->LocalScale().y;
    // Brings the angle into the range from -180 to 180: 270 reads as -90.
    case Kind::Angle: return Way(0, _node->LocalAngle());
    case Kind::Width: return _node->SizeDelta().x;
    case Kind::Height: return _node->SizeDelta().y;
    case Kind::Stored: break;
  }
  return *_stored;
}

void AnimatedNumber::Set(float value) const {
  switch (_kind) {
    case Kind::X: return _node->SetAnchoredPosition(With(_node->AnchoredPosition(), 0, value));
    case Kind::Y: return _node->SetAnchoredPosition(With(_node->AnchoredPosition(), 1, value));
    case Kind::Z: return _node->SetLocalPosition(With(_node->LocalPosition(), 2, value));
    case Kind::ScaleX: return _node->SetLocalScale(With(_node->LocalScale(), 0, value));
    case Kind::ScaleY: return _node->SetLocalScale(With(_node->LocalScale(), 1, value));
    case Kind::Angle: return _node->SetLocalAngle(value);
    case Kind::Width: return _node->SetSizeDelta(With(_node->SizeDelta(), 0, value));
    case Kind::Height: return _node->SetSizeDelta(With(_node->SizeDelta(), 1, value));
    case Kind::Stored: *_stored = value;
  }
}
// clang-format on

float AnimatedNumber::Way(float from, float to) const {
  // From 350 to 10 the difference is -340, whose remainder is 20, so the turn goes on over zero
  // instead of almost all the way back.
  return _kind == Kind::Angle ? std::remainder(to - from, 360.0f) : to - from;
}

AnimatedValue::AnimatedValue(Node& node) : _owner(node.Identity()), _node(&node) {}

AnimatedValue::AnimatedValue(Behaviour& behaviour, std::string_view fieldName, Field field)
    : _owner(behaviour.Identity()),
      _node(&behaviour.GetNode()),
      _behaviour(&behaviour),
      _name(fieldName),
      _field(field) {}

// A value of a behaviour's field has the behaviour as its owner, so this is false for it even on
// that behaviour's node.
bool AnimatedValue::IsActivityOf(const Node& node) const { return _owner == node.Identity(); }

Json AnimatedValue::Get() const { return _field ? _field->Write() : Json(_node->IsActiveSelf()); }

void AnimatedValue::Set(const Json& value, std::shared_ptr<AssetPack> pack) const {
  // Activity and "enabled" go through their setters, which a plain write to the field would
  // bypass.
  if (!_field) return _node->SetActive(value.AsBool());
  if (_name == "enabled") return _behaviour->SetEnabled(value.AsBool());
  ReadInto(*_field, _name, value, *_node, std::move(pack));
}

void AnimatedValue::CheckKeys(const ClipTrack& track, const AnimationClip& clip) const {
  Get();  // Throws for a field whose rest value could not be kept.
  bool activity = false;
  const std::unique_ptr<Record> standIn = _behaviour ? Service<TypeRegistry>().MakeLike(*_behaviour) : nullptr;
  const std::optional<Field> standInField = standIn ? Fields::FindField(*standIn, _name) : Field::Of(activity);
  if (!standInField) throw EngineError("A copy of " + TypeName(typeid(*_behaviour)) + " has no field " + _name);
  const Field& field = *standInField;
  for (const ClipKey& key : track.keys) ReadInto(field, track.name, key.value, *_node, clip.Pack());
}

Node* FindAnimatedNode(Node& root, std::string_view path) {
  if (path.empty()) return &root;
  // A path with a leading dot is only followed from `root` itself; others may begin at any node
  // below.
  return path.starts_with('.') ? root.Find(path) : FindBelow(root, path);
}

AnimatedProperty FindAnimatedProperty(Node& root, const ClipTrack& track) {
  const auto fault = [&](const Node& node, const std::string& what) {
    return DataError(fmt::format("track \"{}\": {} {}", track.name, node.Path(), what));
  };
  Node* node = FindAnimatedNode(root, track.path);
  if (!node) throw fault(root, fmt::format("has no node \"{}\"", track.path));
  std::optional<AnimatedProperty> property = FindProperty(*node, track.property);
  if (!property) throw fault(*node, fmt::format("has no property \"{}\"", track.property));

  if (property->value) {
    // A value jumps from key to key, so there is nothing to add to or multiply.
    if (track.blend != ClipTrack::Blend::Replace) throw fault(*node, "has no number there to add to or multiply");
    return *property;
  }
  std::vector<AnimatedNumber>& numbers = property->numbers;
  if (track.width == 0 || track.width > std::ssize(numbers)) {
    throw fault(*node, fmt::format("wants keys of at most {} numbers there", numbers.size()));
  }
  // Width 2 on "position" leaves x and y. Width 1 keeps all the numbers of the property, so
  // "scale" still has both.
  if (track.width > 1) numbers.erase(numbers.begin() + track.width, numbers.end());
  return *property;
}

}  // namespace ember

/*
 * Reads and writes the plain field types as Json, and ties records to their type names.
 * `FieldType<T>::Read` hands over to the `Decode` overload for the type and `Write` to `Encode`,
 * so a type listed with the macro needs both to accept it. Vectors go through their components,
 * and `Rect` and `Rgba` through a `Vec4`. Values of the wrong shape or range throw `DataError`,
 * possibly after part of the target has been written. The record functions at the end rely on the
 * run's `TypeRegistry`.
 */
#include "engine/data/field_types.h"

#include <charconv>
#include <cmath>

#include "engine/core/run_local.h"

namespace ember {
namespace {

// Written by `WithTypeName` and looked up by `MakeNamedRecord`. With another key, data written
// before would seem to name no type.
constexpr std::string_view kTypeKey = "$type";

void Decode(const Json& json, bool& value) { value = json.AsBool(); }
void Decode(const Json& json, double& value) { value = json.AsNumber(); }
void Decode(const Json& json, std::string& value) { value = json.AsString(); }
void Decode(const Json& json, Json& value) { value = json; }

void Decode(const Json& json, float& value) {
  value = static_cast<float>(json.AsNumber());
  // A number such as 1e300 is finite as a double but becomes infinite as a float, so the check has
  // to follow the conversion.
  if (!std::isfinite(value)) throw DataError("the number is out of range");
}

void Decode(const Json& json, int& value) {
  // Checked before narrowing, which would otherwise wrap a large number into a wrong but plausible
  // one.
  if (!std::in_range<int>(json.AsInteger())) throw DataError("the number is out of range");
  value = static_cast<int>(json.AsInteger());
}

/// The z of a point may be left out.
template <int Count, class Number>
void Decode(const Json& json, glm::vec<Count, Number>& value) {
  const int given = static_cast<int>(json.AsArray().size());
  if (given != Count && !(Count == 3 && given == 2)) throw DataError(fmt::format("expected {} numbers", Count));
  // Only the given components are written, so a z that is left out keeps its earlier value: [4, 5]
  // read into (1, 2, 9) gives (4, 5, 9).
  for (int index = 0; index < given; ++index) Decode(json.AsArray()[index], value[index]);
}

// The four numbers are the corners, min x, min y, max x and max y, and not a position with a size.
void Decode(const Json& json, Rect& value) {
  Vec4 corners;
  Decode(json, corners);
  value = {{corners.x, corners.y}, {corners.z, corners.w}};
}

void Decode(const Json& json, Rgba& value) {
  if (json.IsString()) {
    const std::optional<Rgba> color = ParseRgba(json.AsString());
    if (!color) throw DataError("expected a colour such as \"#ffcc00\" or \"#ffcc0080\"");
    value = *color;
  } else {
    // All four channels are required in this form, since only a vector of three may be shortened.
    // They are taken as given, on the scale from 0 to 1.
    Vec4 channels;
    Decode(json, channels);
    value = {channels.x, channels.y, channels.z, channels.w};
  }
}

// Serves the types that convert to `Json` by themselves. Vectors prefer the more specialised
// template below.
template <class T>
Json Encode(const T& value) {
  return value;
}

template <int Count, class Number>
Json Encode(const glm::vec<Count, Number>& value) {
  Json numbers;
  for (int index = 0; index < Count; ++index) numbers.Push(value[index]);
  return numbers;
}

Json Encode(const Rect& value) { return Encode(Vec4(value.min, value.max)); }
// A colour is written as four numbers even if it was read from "#rrggbb" text; `Decode` takes
// either form.
Json Encode(const Rgba& value) { return Encode(Vec4(value.r, value.g, value.b, value.a)); }

}  // namespace

std::optional<Rgba> ParseRgba(std::string_view text) {
  // With the length settled here, at most eight hex digits follow, which fit the 32 bits exactly.
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is no hex digit, so an end short of the text's means
  // a stray one, as in "#12345g".
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // Six digits move up to make room for a full alpha: "#ffcc00" becomes ffcc00ff, which gives (1,
  // 0.8, 0, 1).
  if (text.size() == 7) bits = bits << 8 | 0xff;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return Rgba{channel(24), channel(16), channel(8), channel(0)};
}

// Each plain type's reader and writer is spelled out: clang does not take a member of a constrained partial
// specialization defined outside its class. The argument is a type, which parentheses would not leave one.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define EMBER_PLAIN_FIELD(T)                                     \
  template <>                                                    \
  void FieldType<T>::Read(T& value, const Json& json, Reader&) { \
    Decode(json, value);                                         \
  }                                                              \
  template <>                                                    \
  Json FieldType<T>::Write(const T& value) {                     \
    return Encode(value);                                        \
  }
// NOLINTEND(bugprone-macro-parentheses)

EMBER_PLAIN_FIELD(bool)
EMBER_PLAIN_FIELD(float)
EMBER_PLAIN_FIELD(double)
EMBER_PLAIN_FIELD(std::string)
EMBER_PLAIN_FIELD(Json)
EMBER_PLAIN_FIELD(Vec2)
EMBER_PLAIN_FIELD(Vec3)
EMBER_PLAIN_FIELD(Vec4)
EMBER_PLAIN_FIELD(Vec2i)
EMBER_PLAIN_FIELD(Rect)
EMBER_PLAIN_FIELD(Rgba)
#undef EMBER_PLAIN_FIELD

std::unique_ptr<Record> detail::MakeNamedRecord(const Json& json) {
  const Json* name = json.Find(kTypeKey);
  // Null means that the data names no type, which is left to the caller to judge. A name that the
  // registry does not know is an error.
  if (!name) return nullptr;
  std::unique_ptr<Record> record = Service<TypeRegistry>().Make(name->AsString());
  if (!record) throw DataError(fmt::format("unknown type \"{}\"", name->AsString()));
  return record;
}

std::unique_ptr<Record> detail::MakeRecordLike(const Record& model) { return Service<TypeRegistry>().MakeLike(model); }

Json detail::WithTypeName(const Record& record, const Json& fields) {
  // The type name goes in ahead of the record's own fields, in a new object; `fields` is left
  // unchanged.
  Json::Members members{{std::string(kTypeKey), Service<TypeRegistry>().NameOf(record)}};
  members.insert(members.end(), fields.AsObject().begin(), fields.AsObject().end());
  return members;
}

}  // namespace ember

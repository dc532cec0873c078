/// The types that can be fields, and how each looks in JSON. Include this where `Describe` is defined.
///
/// | type                              | JSON                                                             |
/// |-----------------------------------|------------------------------------------------------------------|
/// | bool, numbers, string, `Json`     | themselves                                                       |
/// | `enum class`                      | its number; its name is read too                                 |
/// | vectors, `Rect`, `Rgba`           | [x, y], [minX, minY, maxX, maxY], "#rrggbbaa"                    |
/// | anything with a `Describe`        | an object                                                        |
/// | `vector`, `map` by string         | an array, an object                                              |
/// | `optional`, `unique_ptr`, `shared_ptr` | the value or null; behind a pointer to a `Record`, "$type" names the
/// class |
#pragma once

#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/data/fields.h"

namespace ember {

// The match is exact, so a class derived from one of these does not qualify. `bool` is listed here
// and shut out of `WholeNumber`; if both concepts took it, two specialisations of `FieldType`
// would fit and the choice would be ambiguous.
template <class T>
concept PlainValue = std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, Json> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Vec2i> || std::same_as<T, Rect> || std::same_as<T, Rgba>;

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

template <class T>
concept Enumeration = std::is_enum_v<T>;

template <class T>
concept Described = requires(T& value, Fields& fields) {
  value.Describe(fields);
};

/// Reads "#rrggbb" or "#rrggbbaa".
std::optional<Rgba> ParseRgba(std::string_view text);

template <PlainValue T>
struct FieldType<T> {
  static void Read(T& value, const Json& json, Reader& reader);
  static Json Write(const T& value);
};

template <WholeNumber T>
struct FieldType<T> {
  static void Read(T& value, const Json& json, Reader&) {
    // The upper half of this type does not fit the signed number that `AsInteger` returns: 2^63
    // would be refused there, so it takes the unsigned path.
    if constexpr (std::same_as<T, std::uint64_t>) {
      value = json.AsUnsigned();
    } else {
      // `std::in_range` compares by value, whatever the signs. For an 8-bit unsigned field, 255
      // passes while 256 and -1 throw; a plain cast would wrap them to 0 and 255.
      if (!std::in_range<T>(json.AsInteger())) throw DataError("the number is out of range");
      value = static_cast<T>(json.AsInteger());
    }
  }
  static Json Write(T value) { return value; }
};

template <Enumeration T>
struct FieldType<T> {
  using Number = std::underlying_type_t<T>;

  static void Read(T& value, const Json& json, Reader& reader) {
    if (json.IsString()) {
      const std::optional<T> named = ParseEnum<T>(json.AsString());
      if (!named) throw DataError(fmt::format("{} has no value \"{}\"", TypeName<T>(), json.AsString()));
      value = *named;
    } else {
      // Going through the underlying type brings the range check of `WholeNumber` along. Only that
      // range is checked: a number inside it that belongs to no enumerator is still stored.
      Number number{};
      ReadValue(number, json, reader);
      value = static_cast<T>(number);
    }
  }
  static Json Write(T value) { return static_cast<Number>(value); }
};

template <Described T>
struct FieldType<T> {
  // `AfterRead` runs once all fields are in, and not at all if one of them throws. Described
  // values nested in the fields have had their own `AfterRead` by then.
  static void Read(T& value, const Json& json, Reader& reader) {
    ReadFields(Fields::Of(value), json, reader);
    if constexpr (requires { value.AfterRead(); }) value.AfterRead();
  }
  static Json Write(const T& value) { return WriteFields(StoredFields(value)); }
  // The target gets `AfterRead` just as after loading, so whatever that method derives from the
  // fields is derived for copies too. `from` gets its `BeforeWrite` through `StoredFields`.
  static void Copy(const T& from, T& to, const Counterparts& counterparts) {
    CopyFields(StoredFields(from), Fields::Of(to), counterparts);
    if constexpr (requires { to.AfterRead(); }) to.AfterRead();
  }

 private:
  // One `Describe` serves both directions, so it cannot be const; these fields are only read.
  static std::vector<Fields::Entry> StoredFields(const T& value) {
    T& described = const_cast<T&>(value);
    // It runs before the entries are gathered, and it may really change the object behind the
    // const reference. Such a change is defined behaviour only if the object itself was not
    // created const.
    if constexpr (requires { described.BeforeWrite(); }) described.BeforeWrite();
    return Fields::Of(described);
  }
};

template <class T>
struct FieldType<std::vector<T>> {
  static void Read(std::vector<T>& items, const Json& json, Reader& reader) {
    // Old items are dropped rather than merged. This happens before `json` is known to be an
    // array, so a failed read leaves the vector empty or partly filled.
    items.clear();
    items.reserve(json.AsArray().size());
    for (const Json& itemJson : json.AsArray()) {
      T item{};
      // The size before `push_back` is the index of the current item, so the first one is read
      // under the name "0".
      reader.Within(std::to_string(items.size()), itemJson, [&] { ReadValue(item, itemJson, reader); });
      items.push_back(std::move(item));
    }
  }
  static Json Write(const std::vector<T>& items) {
    // Starting from an array, not from null, makes an empty vector come out as [] even though
    // `Push` never runs.
    Json json = Json::Array{};
    for (const T& item : items) json.Push(WriteValue(item));
    return json;
  }
  // Items go through `CopyValue` one by one, so owned objects are cloned and `counterparts`
  // reaches each of them. `from` and `to` must be different vectors, because `to` is cleared
  // first.
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const Counterparts& counterparts) {
    to.clear();
    for (const T& original : from) {
      T item{};
      CopyValue(original, item, counterparts);
      to.push_back(std::move(item));
    }
  }
};

/// Reading adds to the map, so a template that extends another can change single entries.
template <class T, class Order>
struct FieldType<std::map<std::string, T, Order>> {
  using Map = std::map<std::string, T, Order>;

  static void Read(Map& map, const Json& json, Reader& reader) {
    for (const Json::Member& member : json.AsObject()) {
      // `map[member.key]` makes a default entry for a new key and returns the present one
      // otherwise. With a described T, reading {"a": {"x": 1}} over an entry "a" with x = 0 and y
      // = 5 gives x = 1 and leaves y = 5.
      reader.Within(member.key, member.value, [&] { ReadValue(map[member.key], member.value, reader); });
    }
  }
  static Json Write(const Map& map) {
    Json::Members members;
    for (const auto& [key, value] : map) members.push_back({key, WriteValue(value)});
    return members;
  }
  static void Copy(const Map& from, Map& to, const Counterparts& counterparts) {
    // Unlike `Read`, a copy replaces the whole map, so no key survives that `from` lacks.
    to.clear();
    for (const auto& [key, value] : from) CopyValue(value, to[key], counterparts);
  }
};

template <class T>
struct FieldType<std::optional<T>> {
  static void Read(std::optional<T>& value, const Json& json, Reader& reader) {
    if (json.IsNull()) return value.reset();
    // A value that is already there is read into, so fields that the data leaves out keep what
    // they had. Only an empty optional starts from a default value.
    if (!value) value.emplace();
    ReadValue(*value, json, reader);
  }
  static Json Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Json(); }
  static void Copy(const std::optional<T>& from, std::optional<T>& to, const Counterparts& counterparts) {
    if (!from) return to.reset();
    // `emplace` discards the old value, so nothing of it mixes into the copy.
    CopyValue(*from, to.emplace(), counterparts);
  }
};

namespace detail {

/// The record that "$type" names, or null when there is no such key.
std::unique_ptr<Record> MakeNamedRecord(const Json& json);
std::unique_ptr<Record> MakeRecordLike(const Record& model);
Json WithTypeName(const Record& record, const Json& fields);

// `record` must not be null, since the failure message looks at the object it holds. When the type
// is wrong, `record` still owns the object and destroys it as the exception leaves.
template <class T>
std::unique_ptr<T> Downcast(std::unique_ptr<Record> record) {
  T* typed = dynamic_cast<T*>(record.get());
  if (!typed) {
    const Record& held = *record;
    throw DataError(fmt::format("{} is no {}", TypeName(typeid(held)), TypeName<T>()));
  }
  // Ownership is given up only after the cast has succeeded; releasing earlier would leak the
  // object when the error is thrown.
  static_cast<void>(record.release());
  return std::unique_ptr<T>(typed);
}

// The type named in the data comes first, then T itself. An abstract T cannot be created, so
// without a name the data is refused; the `constexpr` branch also keeps `make_unique` from being
// compiled for it.
template <class T>
std::unique_ptr<T> MakeFor(const Json& json) {
  if constexpr (std::derived_from<T, Record>) {
    if (auto named = MakeNamedRecord(json)) return Downcast<T>(std::move(named));
  }
  if constexpr (std::default_initializable<T>) {
    return std::make_unique<T>();
  } else {
    throw DataError(fmt::format("\"$type\" must say which {} this is", TypeName<T>()));
  }
}

/// An owning pointer. Copies are deep.
template <class Pointer, class T>
struct PointerFieldType {
  // A new object is filled and handed over last, so `pointer` keeps its old object if reading
  // throws. Fields that the data leaves out therefore get their defaults, not the values of the
  // old object.
  static void Read(Pointer& pointer, const Json& json, Reader& reader) {
    if (json.IsNull()) return pointer.reset();
    std::unique_ptr<T> value = MakeFor<T>(json);
    ReadValue(*value, json, reader);
    pointer = std::move(value);
  }
  static Json Write(const Pointer& pointer) {
    if (!pointer) return {};
    const T& value = *pointer;
    if constexpr (std::derived_from<T, Record>) {
      // The name is written only when the object's real type is not T, because `MakeFor` creates a
      // T when no name is given. A pointer to a base that holds a derived object needs the name to
      // get the same class back.
      if (typeid(value) != typeid(T)) return WithTypeName(value, WriteValue(value));
    }
    return WriteValue(value);
  }
  // Two shared pointers to one object end up with an object each. `to` is assigned last and keeps
  // its old value if anything throws.
  static void Copy(const Pointer& from, Pointer& to, const Counterparts& counterparts) {
    if (!from) return to.reset();
    std::unique_ptr<T> value = MakeLike(*from);
    CopyValue<T>(*from, *value, counterparts);
    to = std::move(value);
  }

 private:
  // The copy must have the real type of the model, or the derived part would be lost. For a
  // record, the last line is reached only when that type is T itself, which is never so for an
  // abstract T.
  static std::unique_ptr<T> MakeLike(const T& model) {
    if constexpr (std::derived_from<T, Record>) {
      if (typeid(model) != typeid(T)) return Downcast<T>(MakeRecordLike(model));
    }
    return MakeFor<T>({});
  }
};

}  // namespace detail

template <class T>
struct FieldType<std::unique_ptr<T>> : detail::PointerFieldType<std::unique_ptr<T>, T> {};

template <class T>
struct FieldType<std::shared_ptr<T>> : detail::PointerFieldType<std::shared_ptr<T>, T> {};

/// What nobody can change is shared by the copies.
template <class T>
struct FieldType<std::shared_ptr<const T>> : detail::PointerFieldType<std::shared_ptr<const T>, T> {
  // Only copying differs from the base. Reading still fills a fresh, mutable T, which becomes
  // const when the pointer is assigned.
  static void Copy(const std::shared_ptr<const T>& from, std::shared_ptr<const T>& to, const Counterparts&) {
    to = from;
  }
};

}  // namespace ember

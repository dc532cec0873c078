/// The nodes of the server profile: the text of each saved part, by its name. A text or a number is stored as it reads,
/// a record as its JSON. Nodes that this version does not know are kept.
#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/core.h>

#include "engine/core/type_name.h"
#include "engine/data/json_mapper.h"

namespace ember {

class TorvixProfileSaveData final {
 public:
  using Nodes = std::map<std::string, std::string, std::less<>>;

  void Init(Nodes data) { _fields = std::move(data); }
  const Nodes& GetFields() const { return _fields; }
  bool ContainsKey(std::string_view key) const { return _fields.contains(key); }

  /// A missing node is empty, with a warning.
  std::string GetString(std::string_view key) const;

  /// Nothing for a missing node, with a warning. Throws `DataError` when the text is no `T`.
  template <class T>
  std::optional<T> GetValue(std::string_view key) const {
    static_assert(!kIsText<T> && !std::is_arithmetic_v<T>, "Primitives and strings not supported. Use other methods");
    const std::string* text = Find(key, TypeName<T>());
    if (!text) return std::nullopt;
    return FromJson<T>(*text, fmt::format("Profile node \"{}\"", key));
  }

  template <class T>
  void SetValue(std::string_view key, const T& value) {
    _fields.insert_or_assign(std::string(key), Encode(value));
  }

 private:
  template <class T>
  static constexpr bool kIsText = std::convertible_to<const T&, std::string_view>;

  template <class T>
  static std::string Encode(const T& value) {
    if constexpr (std::same_as<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (kIsText<T> || std::is_arithmetic_v<T>) {
      return fmt::format("{}", value);
    } else {
      constexpr bool kIsArray = std::is_array_v<T> || requires { value.data(); };
      static_assert(!kIsArray, "Arrays are not supported");
      return ToJson(value);
    }
  }

  const std::string* Find(std::string_view key, std::string_view typeName) const;

  Nodes _fields;
};

}  // namespace ember

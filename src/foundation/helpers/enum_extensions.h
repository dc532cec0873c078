/// The members of an enumeration whose values lie between -1 and 128, and a forgiving way to read their names.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/type_name.h"

namespace ember {

template <class T>
class EnumExtensions final {
  static_assert(std::is_enum_v<T>, "T must be an enumerated type.");

 public:
  static int Count() { return static_cast<int>(GetValues().size()); }

  /// Ascending, except that -1 comes last.
  static std::vector<T> GetValues(const std::vector<T>& exept = {}) {
    std::vector<T> values;
    const auto consider = [&](int number) {
      const T value = static_cast<T>(number);
      const bool isMember = !ParseNumber<int>(EnumName(value));
      if (isMember && std::ranges::find(exept, value) == exept.end()) values.push_back(value);
    };
    for (int number = 0; number < detail::kFirstNamedValue + detail::kNamedValueCount; ++number) consider(number);
    consider(-1);
    return values;
  }

  /// Reads a name in any case, several with commas between them as their union, or any number.
  static T Parse(std::string_view value, T defaultValue) {
    if (const std::optional<int> number = ParseNumber<int>(value)) return static_cast<T>(*number);
    int bits = 0;
    for (const std::string& name : Split(value, ',')) {
      const std::optional<T> member = Named(Trim(name));
      if (!member) return defaultValue;
      bits |= static_cast<int>(*member);
    }
    return static_cast<T>(bits);
  }

 private:
  static std::optional<T> Named(std::string_view name) {
    for (const T member : GetValues()) {
      if (EqualsIgnoringCase(EnumName(member), name)) return member;
    }
    return std::nullopt;
  }
};

}  // namespace ember

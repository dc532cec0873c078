/// A named value of an analytics event: a text, an integer or a real. Booleans and enumerations go as integers.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ember {

struct AnalyticsParameter {
  template <class T>
  AnalyticsParameter(std::string parameterName, const T& given) : name(std::move(parameterName)) {
    if constexpr (std::integral<T> || std::is_enum_v<T>) {
      value = static_cast<std::int64_t>(given);
    } else if constexpr (std::floating_point<T>) {
      value = static_cast<double>(given);
    } else {
      value = std::string(given);
    }
  }

  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace ember

/// Names of types and enumerators, for data files and messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace ember {

/// The class's name without its namespaces: "BasePopup".
const std::string& TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  return TypeName(typeid(T));
}

namespace detail {

inline constexpr int kFirstNamedValue = -1;
inline constexpr int kNamedValueCount = 130;

/// Cuts the enumerator out of a signature that ends in "Value = ember::Side::Top]"; a nameless value ends in a number.
std::string_view EnumeratorIn(std::string_view signature);

template <auto Value>
constexpr const char* Signature() {
  return __PRETTY_FUNCTION__;
}

template <class Enum, int... Offsets>
constexpr std::array<const char*, kNamedValueCount> Signatures(std::integer_sequence<int, Offsets...>) {
  return {Signature<static_cast<Enum>(kFirstNamedValue + Offsets)>()...};
}

template <class Enum>
inline constexpr auto kSignatures = Signatures<Enum>(std::make_integer_sequence<int, kNamedValueCount>{});

std::string EnumName(const std::array<const char*, kNamedValueCount>& signatures, long long value);
std::optional<int> EnumValue(const std::array<const char*, kNamedValueCount>& signatures, std::string_view name);

}  // namespace detail

/// The name of an `enum class` value from -1 to 128; any other value is written as its number.
template <class Enum>
std::string EnumName(Enum value) {
  return detail::EnumName(detail::kSignatures<Enum>, static_cast<long long>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const std::optional<int> value = detail::EnumValue(detail::kSignatures<Enum>, name);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace ember

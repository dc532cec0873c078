/*
 * Gets readable names out of the text that the compiler keeps for types and template arguments.
 * Type names are demangled and then cached for each thread. Enumerator names are cut from an array
 * with one function signature for each value in a fixed range, where the position in the array
 * gives the value.
 */
#include "engine/core/type_name.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

namespace ember {
namespace {

std::string PlainName(const std::type_info& type) {
  // The demangler allocates with malloc, hence `free` as the deleter. It gives null on failure,
  // and the raw name then serves instead.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         std::free);
  const std::string name = demangled ? demangled.get() : type.name();
  // Searching backwards from the first "<" passes over scopes inside template arguments:
  // "ember::Event<ember::Slot>" becomes "Event<ember::Slot>".
  const std::size_t scopeEnd = name.rfind("::", name.find('<'));
  return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 2);
}

}  // namespace

const std::string& TypeName(const std::type_info& type) {
  // A map for each thread needs no lock. References to its values survive later insertions, but
  // not the end of the thread.
  thread_local std::unordered_map<std::type_index, std::string> names;
  const auto [entry, isNew] = names.try_emplace(type);
  if (isNew) entry->second = PlainName(type);
  return entry->second;
}

namespace detail {

std::string_view EnumeratorIn(std::string_view signature) {
  signature.remove_suffix(1);
  // "Value = ember::Side::Top]" gives "Top". A value without a name is printed as a cast, as in
  // "(ember::Side)7]"; the cut after ")" leaves "7", which is reported as empty.
  const std::string_view last = signature.substr(signature.find_last_of(":) ") + 1);
  return last.front() == '-' || std::isdigit(static_cast<unsigned char>(last.front())) ? std::string_view() : last;
}

std::string EnumName(const std::array<const char*, kNamedValueCount>& signatures, long long value) {
  // Must be settled before the array is indexed. The value 3 has its signature at index 4, as the
  // first one stands for -1.
  const bool isInRange = value >= kFirstNamedValue && value < kFirstNamedValue + kNamedValueCount;
  const std::string_view name = isInRange ? EnumeratorIn(signatures[value - kFirstNamedValue]) : std::string_view();
  return name.empty() ? std::to_string(value) : std::string(name);
}

std::optional<int> EnumValue(const std::array<const char*, kNamedValueCount>& signatures, std::string_view name) {
  // Nameless values also yield an empty text, so an empty name would otherwise match the first of
  // them.
  if (name.empty()) return std::nullopt;
  for (int index = 0; index < kNamedValueCount; ++index) {
    if (EnumeratorIn(signatures[index]) == name) return kFirstNamedValue + index;
  }
  return std::nullopt;
}

}  // namespace detail
}  // namespace ember

/*
 * Converts the single float of a parameter to and from integers and booleans, and searches
 * parameter lists by name in linear time.
 */
#include "puzzle/board/level/level_parameter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace ember {

LevelParameter::LevelParameter(std::string name) : name(std::move(name)) {
  // The argument has been moved from by now and hides the member, hence this->name.
  if (this->name == kCanBeMoved) Float = 1;
}

int LevelParameter::Int() const { return static_cast<int>(std::nearbyint(Float)); }

// A float holds integers exactly up to 16777216; 16777217 would be stored as 16777216.
void LevelParameter::SetInt(int value) { Float = static_cast<float>(value); }

bool LevelParameter::Bool() const { return Float == 1; }

void LevelParameter::SetBool(bool value) { Float = value ? 1.0F : 0.0F; }

namespace level_parameters {

LevelParameter& FindOrAdd(LevelParameters& parameters, std::string_view name) {
  const auto found = std::ranges::find(parameters, name, &LevelParameter::name);
  if (found != parameters.end()) return *found;
  // Appending can reallocate the list, so references and pointers obtained earlier may dangle
  // after a lookup that misses.
  return parameters.emplace_back(std::string(name));
}

const LevelParameter* Find(const LevelParameters& parameters, std::string_view name) {
  const auto found = std::ranges::find(parameters, name, &LevelParameter::name);
  return found != parameters.end() ? &*found : nullptr;
}

bool Has(const LevelParameters& parameters, std::string_view name) { return Find(parameters, name) != nullptr; }

std::vector<LevelParameter*> FindAllStartWith(LevelParameters& parameters, std::string_view prefix) {
  const std::string lowered = ToLower(prefix);
  std::vector<LevelParameter*> found;
  for (LevelParameter& parameter : parameters) {
    // The pointers lead into the list itself and last only until it grows or shrinks. An empty
    // prefix matches every entry.
    if (ToLower(parameter.name).starts_with(lowered)) found.push_back(&parameter);
  }
  return found;
}

}  // namespace level_parameters

}  // namespace ember

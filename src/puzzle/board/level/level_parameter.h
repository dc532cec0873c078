/// A named value of a level record. Its meaning depends on its name; integers and booleans are kept in `Float`.
///
/// Records find their parameters by exact name, the first match winning, and reading a name that is missing appends
/// it with the defaults below. A reader that must leave a record as it is asks `HasParameter` first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "puzzle/board/level/item_color_fwd.h"

namespace ember {

struct LevelParameter {
  /// The one name whose value starts at 1.
  static constexpr std::string_view kCanBeMoved = "CanBeMoved";

  LevelParameter() = default;
  explicit LevelParameter(std::string name);

  /// Rounded to the nearest, halves to even; writing stores the integer.
  int Int() const;
  void SetInt(int value);
  /// True only for exactly 1.
  bool Bool() const;
  void SetBool(bool value);

  LevelParameter Clone() const { return *this; }
  bool operator==(const LevelParameter& other) const = default;

  /// A cell, for parameters that point at one.
  Vec2i Coordinate{0, 0};
  float Float = 0;
  ember::ItemColor ItemColor = kUnknownColor;
  std::string name;
  /// Free text, such as JSON or XML that a feature reads.
  std::string Text;
};

using LevelParameters = std::vector<LevelParameter>;

/// The lookups that every record shares over its ordered list.
namespace level_parameters {

/// The first parameter of that name; a missing one is appended first.
LevelParameter& FindOrAdd(LevelParameters& parameters, std::string_view name);
/// The first parameter of that name, or null; adds nothing.
const LevelParameter* Find(const LevelParameters& parameters, std::string_view name);
bool Has(const LevelParameters& parameters, std::string_view name);
/// Those whose names start with `prefix`, ignoring case, in list order.
std::vector<LevelParameter*> FindAllStartWith(LevelParameters& parameters, std::string_view prefix);

}  // namespace level_parameters

}  // namespace ember

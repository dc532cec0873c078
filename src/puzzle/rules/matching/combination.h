/// One row of the bomb table: which match shape makes which bomb.
#pragma once

#include <string>

#include "engine/data/field_types.h"

namespace ember {

class Solution;

struct Combination {
  enum class Type { Horizontal = 0, Vertical = 1, Cross = 2, Square = 3, Lined = 4, Any = 5 };

  /// The template of the bomb.
  std::string Bomb;
  /// The least number of matched entries.
  int MinCount = 4;
  Type CurrentType = Type::Horizontal;

  bool Horizontal() const { return CurrentType == Type::Horizontal || CurrentType == Type::Cross; }
  bool Vertical() const { return CurrentType == Type::Vertical || CurrentType == Type::Cross; }
  bool Square() const { return CurrentType == Type::Square; }

  /// Whether a match of this shape earns the row's bomb; `squares` tells whether 2x2 squares count at all.
  bool Fits(const Solution& match, bool squares) const;

  void Describe(Fields& fields) {
    fields("Bomb", Bomb);
    fields("MinCount", MinCount);
    fields("CurrentType", CurrentType);
  }
};

}  // namespace ember

/// One row of the mix table: two special chips that, swapped together, start a mix instead of going off alone.
#pragma once

#include <string>

#include "engine/data/field_types.h"
#include "puzzle/board/grid/pair.h"

namespace ember {

struct BombMix {
  /// Chip templates, matched by the name that a board chip takes from its template.
  std::string FirstBomb;
  std::string Mix;
  std::string SecondBomb;

  /// The two chips' names, which compare in either order.
  Pair<std::string> GetPair() const { return {FirstBomb, SecondBomb}; }

  void Describe(Fields& fields) {
    fields("FirstBomb", FirstBomb);
    fields("Mix", Mix);
    fields("SecondBomb", SecondBomb);
  }
};

}  // namespace ember

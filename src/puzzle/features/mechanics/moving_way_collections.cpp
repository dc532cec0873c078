#include "puzzle/features/mechanics/moving_way_collections.h"

#include "engine/data/field_types.h"

namespace ember {

void MovingWay::Describe(Fields& fields) {
  fields("Index", Index);
  fields("Positions", Positions);
  fields("MoveDistance", MoveDistance);
  fields("MovesToSkip", MovesToSkip);
}

void MovingWayCollections::Describe(Fields& fields) { fields("Ways", Ways); }

}  // namespace ember

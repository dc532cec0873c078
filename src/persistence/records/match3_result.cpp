/*
 * Describes a level's result as the single field "Result".
 */
#include "persistence/records/match3_result.h"

#include "engine/data/field_types.h"

namespace ember {

void Match3Result::Describe(Fields& fields) { fields("Result", Result); }

}  // namespace ember

/*
 * Lists the booster type and its amount under their field names.
 */
#include "economy/product_content.h"

#include "engine/data/field_types.h"

namespace ember {

void ProductContent::Describe(Fields& fields) {
  fields("Type", Type);
  fields("Amount", Amount);
}

}  // namespace ember

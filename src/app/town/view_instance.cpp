/*
 * Lets data set a look's id, beside the base behaviour's fields.
 */
#include "app/town/view_instance.h"

#include "engine/data/field_types.h"

namespace ember {

void ViewInstance::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Id", Id);
}

}  // namespace ember

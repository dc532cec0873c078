/*
 * Names the box's two vectors, so that data can set them.
 */
#include "app/camera/box.h"

#include "engine/data/field_types.h"

namespace ember {

void Box::Describe(Fields& fields) {
  fields("center", center);
  fields("extents", extents);
}

}  // namespace ember

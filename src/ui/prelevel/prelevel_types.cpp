#include "ui/prelevel/prelevel_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterPrelevelTypes(TypeRegistry& /*types*/) {}

}  // namespace ember

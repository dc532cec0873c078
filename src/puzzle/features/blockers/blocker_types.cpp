#include "puzzle/features/blockers/blocker_types.h"

#include "engine/data/record.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/blockers/curtain.h"
#include "puzzle/features/blockers/glass.h"

namespace ember {

void RegisterBlockerTypes(TypeRegistry& types) {
  types.Add<Cupcake>();
  types.Add<Curtain, CurtainExtension, Glass>();
}

}  // namespace ember

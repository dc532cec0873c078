#include "puzzle/features/mechanics/mechanics_types.h"

#include "engine/data/record.h"
#include "puzzle/features/mechanics/treasure_extension.h"
#include "puzzle/features/mechanics/treasure_item_view.h"

namespace ember {

void RegisterMechanicsTypes(TypeRegistry& types) { types.Add<TreasureExtension, TreasureItemView>(); }

}  // namespace ember

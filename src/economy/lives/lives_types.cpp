/*
 * Registers MoreLivesPopup, the one type this function adds.
 */
#include "economy/lives/lives_types.h"

#include "economy/lives/more_lives_popup.h"
#include "engine/data/record.h"

namespace ember {

void RegisterLivesTypes(TypeRegistry& types) { types.Add<MoreLivesPopup>(); }

}  // namespace ember

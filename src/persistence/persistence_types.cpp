/*
 * Adds `StartBalance` to the type registry that the caller passes in.
 */
#include "persistence/persistence_types.h"

#include "persistence/migration/start_balance.h"

namespace ember {

void RegisterPersistenceTypes(TypeRegistry& types) { types.Add<StartBalance>(); }

}  // namespace ember

/*
 * Makes the folder's one scene type, the notice, known to the type registry.
 */
#include "economy/free_coins/free_coins_types.h"

#include "economy/free_coins/free_coins_notification_animator.h"
#include "engine/data/record.h"

namespace ember {

void RegisterFreeCoinsTypes(TypeRegistry& types) { types.Add<FreeCoinsNotificationAnimator>(); }

}  // namespace ember

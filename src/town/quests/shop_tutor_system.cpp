/*
 * Listens for `LevelFailed` on the player's data and answers with an empty reaction, changing
 * nothing.
 */
#include "town/quests/shop_tutor_system.h"

#include "ecs/contexts.h"

namespace ember {

ShopTutorSystem::ShopTutorSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::LevelFailed()) {}

void ShopTutorSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {}

}  // namespace ember

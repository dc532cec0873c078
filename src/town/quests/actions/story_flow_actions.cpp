/*
 * Starts the player's level or puts the start balance in place, the first when its stream is
 * subscribed, the second in one call.
 */
#include "town/quests/actions/story_flow_actions.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/migration/start_balance.h"

namespace ember {

Stream StartMatchThreeAsyncDirectorFactory::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* /*questPostActionDescription*/) const {
  return Stream::Do([&contexts = _contexts] {
    *StartMatch3 = true;
    // The flag is raised first, so whatever runs inside this call already finds it set.
    contexts.StartMatch3();
  });
}

void ApplyRemoteBalanceDirectorFactory::Apply(const QuestPostActionDescription* /*questPostActionDescription*/) const {
  _contexts.assets.configurableRoot().value->StartBalance->UpdatePlayerData();
}

}  // namespace ember

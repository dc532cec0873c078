// The lookups of the quests context that ask the scene's configuration.
#include "ecs/contexts/quests_context.h"
#include "engine/scene/scene_manager.h"
#include "foundation/quests/quest_configuration.h"
#include "town/quests/quest_helper.h"

namespace ember {

Ref<QuestsEntity> QuestsContext::ById(const std::string& id) {
  if (const Ref<QuestsEntity> known = GetEntityWithId(id)) return known;
  QuestConfiguration* configuration = Scenes().FindFirst<QuestConfiguration>();
  const auto description = configuration ? configuration->GetOrCreateQuestDescription(id) : nullptr;
  // A downloaded index may name a task that its quest, which is already filed, does not have.
  if (description && !HasQuest(description->Id)) QuestHelper::ParseDescription(*this, description);
  return GetEntityWithId(id);
}

int QuestsContext::WhichDayIsQuest(std::string_view id) const {
  const QuestConfiguration* configuration = Scenes().FindFirst<QuestConfiguration>();
  if (!configuration) return -1;
  return configuration->QuestsDecomposeCollection->IndexOfCollectionWith(id).value_or(0) + 1;
}

}  // namespace ember

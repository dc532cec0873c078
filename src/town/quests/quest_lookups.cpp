// The lookups of the quests context that ask the scene's configuration.
#include "ecs/contexts/quests_context.h"
#include "engine/scene/scene_manager.h"
#include "foundation/quests/quest_configuration.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_helper.h"

namespace ember {

Ref<QuestsEntity> QuestsContext::ById(const std::string& id) {
  LeaveBreadcrumb("Check Exception. QuestsContext step 1");
  const Ref<QuestsEntity> known = GetEntityWithId(id);
  LeaveBreadcrumb("Check Exception. QuestsContext step 2");
  if (known) return known;

  QuestConfiguration* configuration = Scenes().FindFirst<QuestConfiguration>();
  LeaveBreadcrumb("Check Exception. QuestsContext step 3");
  if (!configuration) {
    LeaveBreadcrumb("Check Exception. questConfiguration Is NUll.");
    return nullptr;
  }

  LeaveBreadcrumb("Check Exception. QuestsContext step 4");
  const auto description = configuration->GetOrCreateQuestDescription(id);
  // A downloaded index may name a task that its quest, which is already filed, does not have.
  if (description && !HasQuest(description->Id)) QuestHelper::ParseDescription(*this, description);
  LeaveBreadcrumb("Check Exception. QuestsContext step 5");
  const Ref<QuestsEntity> made = GetEntityWithId(id);
  LeaveBreadcrumb("Check Exception. QuestsContext step 6");
  return made;
}

int QuestsContext::WhichDayIsQuest(std::string_view id) const {
  const QuestConfiguration* configuration = Scenes().FindFirst<QuestConfiguration>();
  if (!configuration) return -1;
  return configuration->QuestsDecomposeCollection->IndexOfCollectionWith(id).value_or(0) + 1;
}

}  // namespace ember

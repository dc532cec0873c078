#include "town/quests/actions/grant_quest_action.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

void GrantQuestAction::Describe(Fields& fields) {
  fields("Type", _type);
  fields("QuestIds", QuestIds, QuestTaskAttribute{});
}

}  // namespace ember

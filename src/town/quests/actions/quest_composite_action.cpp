/*
 * Describes the nested steps and whether they run together, as data fields.
 */
#include "town/quests/actions/quest_composite_action.h"

#include "engine/data/field_types.h"

namespace ember {

void QuestCompositeAction::Describe(Fields& fields) {
  fields("Actions", Actions);
  fields("IsParallel", IsParallel);
}

}  // namespace ember

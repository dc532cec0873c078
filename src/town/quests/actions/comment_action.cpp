/*
 * Lists the two fields a comment step adds to those its base describes.
 */
#include "town/quests/actions/comment_action.h"

#include "engine/data/field_types.h"

namespace ember {

void CommentAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Type", _type);
  fields("value", value);
}

}  // namespace ember

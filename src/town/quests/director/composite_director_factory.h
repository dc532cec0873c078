/// Plays several steps as one, all at once or one after the other, through the registry it belongs to, so that
/// composites may nest.
#pragma once

#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class CompositeDirectorFactory final : public AsyncDirectorFactory<QuestCompositeAction> {
 public:
  CompositeDirectorFactory(Contexts& contexts, const QuestActionFactory& questDirectorFactory)
      : _contexts(contexts), _questDirectorFactory(questDirectorFactory) {}

  /// Makes the children's streams at once; throws unless the step is a `QuestCompositeAction`.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  [[maybe_unused]] Contexts& _contexts;
  const QuestActionFactory& _questDirectorFactory;
};

}  // namespace ember

#include <memory>

#include "town/quests/actions/comment_action.h"
#include "town/quests/actions/reward_action.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/director/composite_director_factory.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/director/quest_director.h"

namespace ember {

std::shared_ptr<QuestDirector> MakeQuestDirector(Contexts& contexts) {
  auto actions = std::make_shared<QuestActionFactory>();
  // TODO(#6): the factories of the other steps, in their places in this order.
  actions->RegisterAsyncAction<QuestCompositeAction>(std::make_shared<CompositeDirectorFactory>(contexts, *actions));
  actions->RegisterAsyncAction<RewardAction>(std::make_shared<RewardAsyncDirectorFactory>(contexts));
  actions->RegisterAsyncAction<TimerAction>(std::make_shared<TimerActionFactory>(contexts));
  actions->RegisterSyncAction<CommentAction>(std::make_shared<CommentActionDirectorFactory>());
  return std::make_shared<QuestDirector>(contexts, std::move(actions));
}

}  // namespace ember

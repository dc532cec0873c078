/*
 * Gathers the streams of a composite's children through the shared registry, then merges or
 * concatenates them into one.
 */
#include "town/quests/director/composite_director_factory.h"

#include "engine/core/error.h"

namespace ember {

Stream CompositeDirectorFactory::Create(QuestsEntity& questsEntity,
                                        const QuestPostActionDescription* questPostActionDescription) const {
  const auto* composite = dynamic_cast<const QuestCompositeAction*>(questPostActionDescription);
  if (!composite) throw EngineError("Specified cast is not valid: the step is not a QuestCompositeAction");

  std::vector<Stream> children;
  // Children play unannounced, hence the `false`; an empty child throws in `AppendSteps`.
  for (const auto& child : composite->Actions) _questDirectorFactory.AppendSteps(questsEntity, child, children, false);
  // Reached with no children, or when none gave a stream.
  if (children.empty()) return {};
  return composite->IsParallel ? Stream::Merge(std::move(children)) : Stream::Concat(std::move(children));
}

}  // namespace ember

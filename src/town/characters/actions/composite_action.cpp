/*
 * Runs a list of actions in order by sending each child back through the ActionFactory, so this
 * code needs no knowledge of the children's kinds.
 */
#include "town/characters/actions/composite_action.h"

#include "ecs/contexts/ai_context.h"
#include "engine/data/field_types.h"
#include "town/characters/actions/action_factory.h"

namespace ember {

std::string CompositeActionDescription::ToString() const {
  std::string text = "CompositeActionDescription:";
  for (const auto& action : Actions) text += (action ? action->ToString() : "null") + "\n";
  return text;
}

void CompositeActionDescription::Describe(Fields& fields) { fields("Actions", Actions); }

Stream CompositeActionProcessor::Play(AIEntity& entity, std::shared_ptr<const CompositeActionDescription> description) {
  std::vector<Stream> children;
  for (const auto& child : description->Actions) {
    // Defer holds back the factory call until the child's turn comes; the captured pointer means
    // the factory must outlive the stream.
    children.push_back(Stream::Defer([factory = &_factory, request = Ref<AIEntity>(entity), child] {
      return factory->GetObservable(*request, child);
    }));
  }
  return Stream::Concat(std::move(children));
}

}  // namespace ember

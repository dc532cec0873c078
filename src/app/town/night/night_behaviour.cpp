#include "app/town/night/night_behaviour.h"

#include "app/town/night/night_behaviour_collection.h"
#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"

namespace ember {
namespace {

NightBehaviourCollection* Collection() {
  const InputContext& input = Contexts::sharedInstance().input;
  return input.hasNightBehaviourCollection() ? input.nightBehaviourCollection().value.get() : nullptr;
}

}  // namespace

void NightBehavior::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("switchToDay", switchToDay);
}

void NightBehavior::OnStart() {
  NightBehaviourCollection* collection = Collection();
  if (collection) collection->Add(*this);
  // A look that a building takes at night lights up at once, as the lamps round it do.
  const bool isDay = !collection || collection->IsDay();
  GetNode().SetActive(switchToDay == isDay);
}

void NightBehavior::OnDestroy() {
  if (NightBehaviourCollection* collection = Collection()) collection->Remove(*this);
}

}  // namespace ember

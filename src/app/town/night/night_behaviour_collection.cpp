/*
 * Switches all registered nodes at once and remembers the state for those that register later;
 * adding a node does not itself show or hide it.
 */
#include "app/town/night/night_behaviour_collection.h"

#include <algorithm>

#include "app/town/night/night_behaviour.h"
#include "engine/scene/node.h"

namespace ember {

void NightBehaviourCollection::Add(NightBehavior& behaviour) {
  if (std::ranges::find(_nightBehaviors, Ref<NightBehavior>(behaviour)) == _nightBehaviors.end()) {
    _nightBehaviors.emplace_back(behaviour);
  }
}

void NightBehaviourCollection::Remove(const NightBehavior& behaviour) {
  // Compares by address; removing one that is not listed changes nothing.
  std::erase_if(_nightBehaviors, [&behaviour](const Ref<NightBehavior>& each) { return each.Get() == &behaviour; });
}

void NightBehaviourCollection::TurnOn() { ShowDay(false); }

void NightBehaviourCollection::TurnOff() { ShowDay(true); }

void NightBehaviourCollection::ShowDay(bool isDay) {
  _isDay = isDay;
  for (const Ref<NightBehavior>& behaviour : _nightBehaviors) {
    // At night `isDay` is false, so nodes whose `switchToDay` is false become active.
    if (behaviour) behaviour->GetNode().SetActive(behaviour->switchToDay == isDay);
  }
}

}  // namespace ember

/*
 * Keeps references sorted by falling priority, so that the front is the most urgent. Reads go
 * through `Actions`, a copy without the references that have become empty; `Add` alone writes that
 * pruned copy back. The order is settled on insertion, so a priority that changes later does not
 * move its action.
 */
#include "town/characters/character_action_queue.h"

#include <algorithm>

#include "ecs/contexts/ai_context.h"
#include "engine/core/random.h"

namespace ember {
namespace {

constexpr float kDrawnPriorityRange = 1;

float PriorityOf(const Ref<AIEntity>& action) { return action->priority().value; }

}  // namespace

void CharacterActionQueue::Add(AIEntity& action) {
  // Pruned first, because the comparisons below read the priority of each reference they meet.
  _list = Actions();
  if (std::ranges::find(_list, Ref<AIEntity>(action)) != _list.end()) return;

  const float priority = action.priority().value;
  // Adding a 3 to 5, 3, 3, 1 puts it before the first 3; adding it to 5, 3 puts it at the end.
  const bool goesLast = _list.empty() || priority <= PriorityOf(_list.back());
  const auto isNoHigher = [priority](const Ref<AIEntity>& other) { return PriorityOf(other) <= priority; };
  _list.insert(goesLast ? _list.end() : std::ranges::find_if(_list, isNoHigher), action);
}

void CharacterActionQueue::Remove(const AIEntity& action) { std::erase(_list, &action); }

std::vector<Ref<AIEntity>> CharacterActionQueue::Actions() const {
  std::vector<Ref<AIEntity>> living = _list;
  std::erase(living, Ref<AIEntity>());
  return living;
}

Ref<AIEntity> CharacterActionQueue::Peek() const {
  const std::vector<Ref<AIEntity>> actions = Actions();
  return actions.empty() ? nullptr : actions.front();
}

Ref<AIEntity> CharacterActionQueue::Pop() {
  const Ref<AIEntity> head = Peek();
  if (head) Remove(*head);
  return head;
}

Ref<AIEntity> CharacterActionQueue::GetRandom() {
  const std::vector<Ref<AIEntity>> actions = Actions();
  if (actions.empty()) return nullptr;

  // Of 5, 4.5 and 4 the first two can be drawn, as 5 - 4 is not below 1. The sorting makes them a
  // prefix, so their count bounds the index, and the front itself always counts.
  const float highest = PriorityOf(actions.front());
  const auto leading = std::ranges::count_if(
      actions, [highest](const Ref<AIEntity>& action) { return highest - PriorityOf(action) < kDrawnPriorityRange; });
  const Ref<AIEntity> drawn = actions[Random().Range(0, static_cast<int>(leading))];
  Remove(*drawn);
  return drawn;
}

}  // namespace ember

/*
 * Chains the three stages of a content's destruction and keeps the lists through which contents of
 * one class wait for each other. Each stage gets its order list and its parked list when it is
 * built, and shares them with the stages of that class already under way. Clearing empties those
 * shared lists, forgets them, and then releases the stages themselves.
 */
#include "puzzle/rules/destroy/destroys_execution_order.h"

#include <map>

#include "engine/core/run_local.h"
#include "engine/core/type_name.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

namespace {

using ListsByClass = std::map<std::string, OrderedExecutionStage::ListPtr, std::less<>>;

/// Per stage, by class name: who is in the stage, in the order they entered it, and who waits parked for a turn.
struct StageLists {
  ListsByClass _startedOrder;
  ListsByClass _prepareOrder;
  ListsByClass _destroyingOrder;
  ListsByClass _startedDelays;
  ListsByClass _prepareDelays;
  ListsByClass _destroyingDelays;
};

// `Clear` walks this table, so a map added to `StageLists` must be entered here too, or its
// contents stay behind for the next level.
constexpr ListsByClass StageLists::*kAllLists[] = {
    &StageLists::_startedOrder,  &StageLists::_prepareOrder,  &StageLists::_destroyingOrder,
    &StageLists::_startedDelays, &StageLists::_prepareDelays, &StageLists::_destroyingDelays,
};

RunLocal<StageLists> lists;

// The key is the content's dynamic type, so two subclasses of one base get separate lists. The
// first request for a class makes an empty list; later ones share it.
OrderedExecutionStage::ListPtr Get(ListsByClass StageLists::*which, const ALiveContent& content) {
  ListsByClass& byClass = (*lists).*which;
  const std::string& className = TypeName(typeid(content));
  auto found = byClass.find(className);
  if (found == byClass.end()) found = byClass.emplace(className, std::make_shared<OrderedExecutionStage::List>()).first;
  return found->second;
}

}  // namespace

Routine DestroysExecutionOrder::DestroyRoutine(ALiveContent* content, Routine startDestroy,
                                               Routine prepareDestroyEffect, Routine destroying,
                                               std::function<void()> endDestroy) {
  // Built from last to first, because each stage takes ownership of the one that follows it. Only
  // this one carries `endDestroy`, so the end action waits for all three turns.
  auto destroyingStage =
      std::make_shared<OrderedExecutionStage>(GetDestroyingOrder(*content), GetDestroyingDelays(*content), *content,
                                              std::move(destroying), std::move(endDestroy));
  auto preparedStage =
      std::make_shared<OrderedExecutionStage>(GetPreparedOrder(*content), GetPreparedDelays(*content), *content,
                                              std::move(prepareDestroyEffect), std::move(destroyingStage));
  auto startedStage =
      std::make_shared<OrderedExecutionStage>(GetStartedOrder(*content), GetStartedDelays(*content), *content,
                                              std::move(startDestroy), std::move(preparedStage));
  co_await OrderedExecutionStage::Start(std::move(startedStage));
}

OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetStartedOrder(const ALiveContent& content) {
  return Get(&StageLists::_startedOrder, content);
}
OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetPreparedOrder(const ALiveContent& content) {
  return Get(&StageLists::_prepareOrder, content);
}
OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetDestroyingOrder(const ALiveContent& content) {
  return Get(&StageLists::_destroyingOrder, content);
}
OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetStartedDelays(const ALiveContent& content) {
  return Get(&StageLists::_startedDelays, content);
}
OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetPreparedDelays(const ALiveContent& content) {
  return Get(&StageLists::_prepareDelays, content);
}
OrderedExecutionStage::ListPtr DestroysExecutionOrder::GetDestroyingDelays(const ALiveContent& content) {
  return Get(&StageLists::_destroyingDelays, content);
}

void DestroysExecutionOrder::Clear() {
  // Stages still held by contents keep their lists, so those are emptied too, not only dropped.
  for (ListsByClass StageLists::*which : kAllLists) {
    ListsByClass& byClass = (*lists).*which;
    for (auto& [className, list] : byClass) list->clear();
    // The next content of a class now gets a new list. A stage whose routine ends late finds its
    // old order list empty and parks there, out of the new contents' way.
    byClass.clear();
  }
  OrderedExecutionStage::ReleaseAll();
}

}  // namespace ember

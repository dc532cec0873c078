#include "puzzle/rules/destroy/ordered_execution_stage.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/pool/runtime_content_manager.h"

namespace ember {

namespace {

/// The stage that a content is in keeps itself alive through this list until the content leaves it.
struct Owner {
  const ALiveContent* element;
  Ref<ALiveContent> live;
  std::shared_ptr<OrderedExecutionStage> stage;
};

RunLocal<std::vector<Owner>> owners;

void Own(ALiveContent& element, std::shared_ptr<OrderedExecutionStage> stage) {
  const auto found = std::ranges::find(*owners, &element, &Owner::element);
  if (found == owners->end()) {
    owners->push_back({&element, &element, std::move(stage)});
  } else {
    found->stage = std::move(stage);
  }
}

/// Unlinks the element from its stage; the caller keeps the stage alive for as long as it still runs in it.
void Unlink(ALiveContent& element) {
  element.CurrentDestroyStage = nullptr;
  std::erase_if(*owners, [&element](const Owner& owner) { return owner.element == &element; });
}

bool Contains(const OrderedExecutionStage::List& list, const ALiveContent* element) {
  return std::ranges::find(list, element) != list.end();
}

void Erase(OrderedExecutionStage::List& list, const ALiveContent* element) {
  const auto found = std::ranges::find(list, element);
  if (found != list.end()) list.erase(found);
}

}  // namespace

OrderedExecutionStage::OrderedExecutionStage(ListPtr order, ListPtr delays, ALiveContent& element, Routine routine,
                                             std::function<void()> completeAction)
    : _order(std::move(order)),
      _delays(std::move(delays)),
      _routine(std::move(routine)),
      _element(&element),
      _completeAction(std::move(completeAction)) {}

OrderedExecutionStage::OrderedExecutionStage(ListPtr order, ListPtr delays, ALiveContent& element, Routine routine,
                                             std::shared_ptr<OrderedExecutionStage> nextStage)
    : _order(std::move(order)),
      _delays(std::move(delays)),
      _routine(std::move(routine)),
      _element(&element),
      _nextStage(std::move(nextStage)) {}

Routine OrderedExecutionStage::Start(std::shared_ptr<OrderedExecutionStage> stage) {
  stage->Register();
  co_await std::move(stage->_routine);
  stage->Complete(*stage->_element);
}

void OrderedExecutionStage::Register() {
  _element->CurrentDestroyStage = this;
  Own(*_element, shared_from_this());
  _order->push_back(_element);
}

void OrderedExecutionStage::Complete(ALiveContent& element) {
  if (_order->empty() || _order->front() != &element) {
    _delays->push_back(&element);
    return;
  }
  _order->erase(_order->begin());
  // The stage that the element registered with, which for a parked follower is not this one.
  if (OrderedExecutionStage* current = element.CurrentDestroyStage) {
    const std::shared_ptr<OrderedExecutionStage> keep = current->shared_from_this();
    current->Next();
  }
  TryCompleteDelayed();
}

void OrderedExecutionStage::Next() {
  if (_completeAction) {
    const std::shared_ptr<OrderedExecutionStage> self = shared_from_this();
    Unlink(*_element);
    // Moved out first: the action kills the element, which may start its destruction anew.
    const std::function<void()> action = std::move(_completeAction);
    action();
    return;
  }
  _element->StartRoutine(Start(_nextStage));
}

void OrderedExecutionStage::TryCompleteDelayed() {
  if (_order->empty()) {
    _delays->clear();
    return;
  }
  if (_delays->empty()) return;
  ALiveContent* first = _order->front();
  if (!Contains(*_delays, first)) return;
  Erase(*_delays, first);
  Complete(*first);
}

void OrderedExecutionStage::ForceComplete(ALiveContent& element) {
  const std::shared_ptr<OrderedExecutionStage> self = shared_from_this();
  Unlink(element);
  if (RuntimeContentManager* manager = element.RuntimeContentManager())
    manager->RemoveContentFromGravityLocker(element);
  if (_order->empty()) return;
  if (_order->front() == &element) {
    _order->erase(_order->begin());
    TryCompleteDelayed();
    return;
  }
  Erase(*_order, &element);
  Erase(*_delays, &element);
}

void OrderedExecutionStage::ReleaseAll() {
  // A content that outlives this, killed later, must not reach a stage that is gone.
  for (const Owner& owner : *owners) {
    if (ALiveContent* live = owner.live.Get()) live->CurrentDestroyStage = nullptr;
  }
  owners->clear();
}

}  // namespace ember

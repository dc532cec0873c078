/// One stage of a content's destruction, kept in order with the other contents of its class.
///
/// Each content class has, per stage, an order list (who entered the stage, in turn) and a parked list (who has
/// finished the stage's routine and waits for those ahead). A content leaves a stage only when it heads the order
/// list; then the parked contents behind it leave too, in their order. So the events that destruction raises come in
/// the same order on every run, however many frames each routine takes. Contents of different classes never wait for
/// each other.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/routine.h"

// A content points at the stage it is in; the stage keeps itself alive from `Register` until the content leaves it, so
// that a parked content's stage outlives the routine that ran it.

namespace ember {

class ALiveContent;

class OrderedExecutionStage final : public std::enable_shared_from_this<OrderedExecutionStage> {
 public:
  using List = std::vector<ALiveContent*>;
  using ListPtr = std::shared_ptr<List>;

  /// The last stage: leaving it runs `completeAction`.
  OrderedExecutionStage(ListPtr order, ListPtr delays, ALiveContent& element, Routine routine,
                        std::function<void()> completeAction);
  /// Any other stage: leaving it starts `nextStage` on the element.
  OrderedExecutionStage(ListPtr order, ListPtr delays, ALiveContent& element, Routine routine,
                        std::shared_ptr<OrderedExecutionStage> nextStage);

  /// Registers the stage's element, runs the stage's routine and completes the element.
  static Routine Start(std::shared_ptr<OrderedExecutionStage> stage);

  void Register();
  void Complete(ALiveContent& element);
  void Next();
  void TryCompleteDelayed();
  /// Takes a content out of its stage at once, as when it is killed while being destroyed. Its later stages never
  /// start and its end action does not run.
  void ForceComplete(ALiveContent& element);

  /// Lets go of every stage that a content is still in.
  static void ReleaseAll();

 private:
  ListPtr _order;
  ListPtr _delays;
  Routine _routine;
  ALiveContent* _element;
  std::shared_ptr<OrderedExecutionStage> _nextStage;
  std::function<void()> _completeAction;
};

}  // namespace ember

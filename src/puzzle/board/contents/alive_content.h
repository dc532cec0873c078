/// The base of every pooled puzzle object: cells, cell contents, level extensions, effects, goals, the rule.
///
/// The content pool hands an instance out (`Original` set, registered, `Initialize`), and `Kill` ends its life: it
/// leaves its destroy stage and the registry, `OnKill` undoes what it set up, and its node is deactivated and marked
/// free for the next hand-out of the same template.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class Node;
class OrderedExecutionStage;

class ALiveContent : public Match3Root {
 public:
  /// The template this instance was made from; set by the pool.
  Ref<Node> Original;
  /// The ordered destroy stage it is in, or null.
  OrderedExecutionStage* CurrentDestroyStage = nullptr;
  /// Idle in the pool.
  bool FreeInPool = false;

  /// Each time the pool hands it out. Here: parent it under the field's folder when it has no parent.
  virtual void Initialize();
  /// When the pool hands out this idle instance again, before it wakes; a fresh copy never comes through here. For
  /// what was still known by it while it was idle. Here: nothing.
  virtual void OnTakenFromPool() {}
  /// Ends this life and returns it to the pool.
  virtual void Kill();

  /// Whether `content` is the same kind of board object: the same object, the same name, the same template, or one
  /// is the other's template.
  bool EqualContent(const ALiveContent* content) const;

 protected:
  /// The last step of `Kill`: marks it free. Overrides unsubscribe what they subscribed, then call the base.
  virtual void OnKill();
};

}  // namespace ember

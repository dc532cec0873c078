/// The fixed order of the destroy stages, per content class: start, prepare-effect, destroying, then the end action.
///
/// `DestroyRoutine` builds a content's three stages and runs the first; the others are started as the content leaves
/// each stage in its turn, so the routine's end does not mean that the content is gone. The lists belong to the board:
/// `Clear` empties them when the puzzle scene goes, so that a level left in mid-cascade does not hold up the next one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/routine.h"
#include "puzzle/rules/destroy/ordered_execution_stage.h"

namespace ember {

class ALiveContent;

class DestroysExecutionOrder final {
 public:
  DestroysExecutionOrder() = delete;

  /// Lazy: the stages are built when the routine first runs.
  static Routine DestroyRoutine(ALiveContent* content, Routine startDestroy, Routine prepareDestroyEffect,
                                Routine destroying, std::function<void()> endDestroy);

  static OrderedExecutionStage::ListPtr GetStartedOrder(const ALiveContent& content);
  static OrderedExecutionStage::ListPtr GetPreparedOrder(const ALiveContent& content);
  static OrderedExecutionStage::ListPtr GetDestroyingOrder(const ALiveContent& content);
  static OrderedExecutionStage::ListPtr GetStartedDelays(const ALiveContent& content);
  static OrderedExecutionStage::ListPtr GetPreparedDelays(const ALiveContent& content);
  static OrderedExecutionStage::ListPtr GetDestroyingDelays(const ALiveContent& content);

  /// Forgets every content in every stage.
  static void Clear();
};

}  // namespace ember

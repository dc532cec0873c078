/// The end of a task's playback, either way. The player subscribes to the director's stream of a task with these as
/// its handlers; whoever ends a task's stream from outside calls them too.
///
/// Only `Complete` pays: it spends the stars, marks the task completed, reports and saves it, and lets the next queued
/// task play. `Fail` leaves the task active and unpaid for the player to start again, and frees the town: the input
/// blocker, the director's subscription and the queue.
#pragma once

#include <exception>

#include "engine/core/ref.h"

namespace ember {

class Contexts;
class InputEntity;
class QuestsEntity;

class QuestPlayback final {
 public:
  /// The task's steps have all played. `inputBlocker` is the one made when it began, and may be absent.
  static void Complete(Contexts& contexts, QuestsEntity& task, const Ref<InputEntity>& inputBlocker);
  /// A step failed, or the playback was given up. The error is logged when there is one.
  static void Fail(Contexts& contexts, QuestsEntity& task, const Ref<InputEntity>& inputBlocker,
                   std::exception_ptr error);
};

}  // namespace ember

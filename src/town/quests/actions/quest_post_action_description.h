/// One step of the little scene that a task plays. In data its "$type" names the class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/record.h"

namespace ember {

/// Flags: whether the director waits for the step, or it is done at once.
enum class QuestActionType { None = 0, Async = 2, Sync = 4 };

class QuestPostActionDescription : public Record {
 public:
  virtual QuestActionType Type() const = 0;
  /// For messages; the class's name unless overridden.
  virtual std::string ToString() const { return TypeName(typeid(*this)); }
};

using QuestPostActions = std::vector<std::shared_ptr<const QuestPostActionDescription>>;

}  // namespace ember

/// The actions that a character may do next, most urgent first, each once. An action that is destroyed drops out.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace ember {

class AIEntity;

class CharacterActionQueue final {
 public:
  /// The action must have its `Priority`. It goes before its equals, except that it follows them at the end of the
  /// queue.
  void Add(AIEntity& action);
  void Remove(const AIEntity& action);
  void Clear() { _list.clear(); }

  int Count() const { return static_cast<int>(Actions().size()); }
  std::vector<Ref<AIEntity>> Actions() const;
  /// These give none when the queue is empty.
  Ref<AIEntity> Peek() const;
  Ref<AIEntity> Pop();
  /// Takes out one of the actions whose priority is less than 1 below the highest.
  Ref<AIEntity> GetRandom();

 private:
  std::vector<Ref<AIEntity>> _list;
};

}  // namespace ember

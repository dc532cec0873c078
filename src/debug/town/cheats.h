/// Opens the cheat window after a hidden sequence of clicks on town items, each within a short time of the one before.
///
/// Lives on the object named "CheatMenuUI". The items report their clicks through `CheatPrefab`. The sequence's state
/// is shared by all items and lasts for the run: a wrong item or a pause that is too long starts it again.
#pragma once

#include <array>

#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Cheats final : public Behaviour {
 public:
  /// The name of the object that carries the behaviour, by which the items find it.
  static constexpr const char* kObjectName = "CheatMenuUI";
  /// The items' ids, in the order in which they must be clicked: the sign, the bench, the press and the lanterns of
  /// the printing house, an order that the story never asks for.
  static constexpr std::array<int, 4> Sequence = {3, 5, 2, 4};
  /// Seconds allowed between two steps.
  static constexpr float TimeForTry = 1.4f;

  /// The window that the complete sequence shows.
  Ref<Node> cheatsWnd;

  static void Reset();
  /// A click on the item with that id.
  void NextItem(int itemId);

  /// Steps matched so far.
  static int Counter() { return *_counter; }

  void Describe(Fields& fields) override;

 private:
  void OnStart() override { Reset(); }
  void OnUpdate() override;

  static inline RunLocal<int> _desiredItem{Sequence.front()};
  static inline RunLocal<int> _counter;
  /// Seconds left for the next step; 0 while no sequence is under way.
  static inline RunLocal<float> _timer;
};

}  // namespace ember

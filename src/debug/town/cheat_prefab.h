/// A town item that takes part in the hidden sequence of the cheat window: it reports each click on it to `Cheats`.
/// It sits beside the item's hit shape and leaves whatever else a click does to the item's own behaviours.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Cheats;

class CheatPrefab final : public Behaviour, public PressHandler {
 public:
  /// Set on the object; the ids of `Cheats::Sequence` are among those of the town's items.
  int itemId = 0;

  void OnPointerClick(const PointerEvent& event) override;
  void Describe(Fields& fields) override;

 private:
  void OnStart() override;

  static Cheats* Find();
  static inline RunLocal<Ref<Cheats>> _cheatsScript;
};

}  // namespace ember

/// A two-state toggle of the town's debug panel: one picture while released, another while pressed, and a text that
/// tells what the next press does.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class DebugPanelButton final : public Behaviour {
 public:
  Ref<UiImage> NormalState;
  Ref<UiImage> PressedState;
  Ref<UiText> TextState;

  /// Swaps the two pictures and says what the next press does.
  void Press();
  /// While pressed.
  bool IsShow() const;

  void Describe(Fields& fields) override;
};

}  // namespace ember

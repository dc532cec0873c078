/// The button of a levels-passing event: besides its countdown it shows the chest of the step that the player is
/// winning towards.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "events/buttons/event_popup_button.h"

namespace ember {

class LevelsPassingRewardElement;

class LevelsPassingEventButton final : public EventPopupButton {
 public:
  /// One for each step, in order.
  std::vector<TemplateRef<LevelsPassingRewardElement>> statesPrefabs;
  /// Where the chest is put.
  Ref<Node> root;

  /// Also puts up the chest of the next step, a frame later.
  void Initialize() override;

  void Describe(Fields& fields) override;

 protected:
  void ShowSavedState(const MiniEventData& data) override;
};

}  // namespace ember

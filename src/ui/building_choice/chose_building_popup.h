/// The panel on which the player picks one of a building's looks, each at its price in coins. It only shows what the
/// town's building systems give it and turns taps into flags on its entity: `Approve`, `Cancel`, and `Click` on the
/// entity of the option tapped. The story opens it for a free choice, which hides the prices and the cancel button.
///
/// While it is open, touches do not reach the town. It plays no sound of its own when it opens or closes.
#pragma once

#include <vector>

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class BuildingOptionToggle;

class ChoseBuildingPopup final : public BasePopup {
 public:
  /// One for each option, in the options' order.
  std::vector<Ref<BuildingOptionToggle>> BuildingOptionToggles;
  Ref<BaseButton> ApproveButton;
  /// Leaves the building as it was. A free choice hides it.
  Ref<BaseButton> CancelButton;

  /// Taps the first option for the player.
  void SetDefault();
  /// Puts the panel back as it was before it was given a building.
  void ResetEntityState();

  void InjectPrefab(GameUIEntity& entity) override;
  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
  void OnCloseAction() override;

  void OnApproveClick();
  void OnCancelClick();
};

}  // namespace ember

/// Waits for the player's next move, and then for the board to settle unless `skip` is set. When it ends, the cells
/// that the player may touch are no longer limited.
#pragma once

#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class ActionWaitNextMove final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionWaitNextMove";
  /// After the move, before the step ends.
  static constexpr float kSettleSeconds = 0.1f;

  ActionWaitNextMove() : ActionInfo(kClassName) {}

  bool skip = false;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  void OnActionComplete(ActionInfo& current) override;
};

}  // namespace ember

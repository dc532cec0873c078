/// Waits until the board has settled and waits for the player, with nothing allowed to interrupt it.
#pragma once

#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class ActionFalling final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionFalling";

  ActionFalling() : ActionInfo(kClassName) {}

  void Serialize(pugi::xml_node& /*element*/) const override {}
  void Deserialize(const pugi::xml_node& /*element*/) override {}
  Routine Logic() override;
  std::string GetDetails() const override { return {}; }
};

}  // namespace ember

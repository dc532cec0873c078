/// Puts a special chip, made from the named template, into each listed cell in turn, replacing the chip there and
/// keeping its colour. Cells off the board and a template that is no chip are passed over.
#pragma once

#include <string>
#include <vector>

#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class ActionAddBomb final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionAddBomb";
  /// After each chip that is put on the board.
  static constexpr float kPlacePause = 0.2f;

  ActionAddBomb() : ActionInfo(kClassName) {}

  std::string prefabName;
  std::vector<Vec2i> slots;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  std::string GetDetails() const override;
};

}  // namespace ember

/// Shows the finger on a path of cells (see `DialogueHelper`); an empty path hides it.
#pragma once

#include <vector>

#include "puzzle/ui/tutorial/actions/action_info.h"
#include "puzzle/ui/tutorial/dialogue_helper.h"

namespace ember {

class ActionHelper final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionHelper";
  /// The finger's template in the catalogue.
  static constexpr std::string_view kFingerTemplate = "DialogueHelper";

  ActionHelper() : ActionInfo(kClassName) {}

  std::vector<Vec2i> slots;
  DialogueHelper::LoopingMode looping = DialogueHelper::LoopingMode::Loop;
  bool autohide = true;
  float delay = 0;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
};

}  // namespace ember

/// From now on only the listed cells accept touches; `disable` lifts the limit instead. An empty list with `disable`
/// off lets no cell be touched until a later step lifts the limit.
#pragma once

#include <vector>

#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class ActionLimitInteraction final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionLimitInteraction";

  ActionLimitInteraction() : ActionInfo(kClassName) {}

  std::vector<Vec2i> slots;
  bool disable = false;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  void OnDialogueStart() override;
};

}  // namespace ember

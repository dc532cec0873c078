/// A pause of a number of seconds, written as the element's text: `<ActionDelay>1.5</ActionDelay>`.
#pragma once

#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class ActionDelay final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionDelay";

  ActionDelay() : ActionInfo(kClassName) {}

  float duration = 1;

  void Serialize(pugi::xml_node& element) const override;
  /// An element without text does not read.
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  std::string GetDetails() const override;
};

}  // namespace ember

/// Lights up a group of cells; an empty list only hides the light. One light serves every such step of the scene,
/// and the end of a dialogue that leaves it shown takes it away.
#pragma once

#include <vector>

#include "engine/core/run_local.h"
#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class SlotHighlight;

class ActionHighlightSlots final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionHighlightSlots";
  static constexpr std::string_view kHighlightTemplate = "SlotHighlight";

  /// The light shared by all steps of this kind.
  static inline RunLocal<Ref<SlotHighlight>> highlight;

  ActionHighlightSlots() : ActionInfo(kClassName) {}

  std::vector<Vec2i> slots;
  bool autohide = true;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;

 private:
  /// Owns the subscriptions to the light's events.
  Object _listening;
};

}  // namespace ember

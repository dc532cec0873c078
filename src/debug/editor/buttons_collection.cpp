/*
 * Gathers button names into one list without repeats, through an action run by hand.
 */
#include "debug/editor/buttons_collection.h"

#include <algorithm>

#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

// Names A, B meeting buttons B, C, C become A, B, C.
void AddNew(std::vector<std::string>& names, const std::vector<BaseButton*>& buttons) {
  for (const BaseButton* button : buttons) {
    if (std::ranges::find(names, button->ButtonName) == names.end()) names.push_back(button->ButtonName);
  }
}

}  // namespace

// The list is not cleared first, so names of buttons since removed stay in it.
void ButtonsCollection::Grab() {
  AddNew(Buttons, Scenes().FindAll<BaseButton>());
  AddNew(Buttons, GetNode().GetAllInChildren<BaseButton>(Among::All));
}

void ButtonsCollection::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Buttons", Buttons);
  fields.Action("Grab", this, &ButtonsCollection::Grab);
}

}  // namespace ember

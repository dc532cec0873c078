/*
 * Registers the panel together with its option toggle, because the panel's described fields hold a
 * list of such toggles.
 */
#include "ui/building_choice/building_choice_types.h"

#include "engine/data/record.h"
#include "ui/building_choice/building_option_toggle.h"
#include "ui/building_choice/chose_building_popup.h"

namespace ember {

void RegisterBuildingChoiceTypes(TypeRegistry& types) { types.Add<ChoseBuildingPopup, BuildingOptionToggle>(); }

}  // namespace ember

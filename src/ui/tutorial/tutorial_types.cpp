/*
 * Adds this folder's five types to the registry that the caller passes in; a new type has to join
 * one of the two lists here.
 */
#include "ui/tutorial/tutorial_types.h"

#include "engine/data/record.h"
#include "ui/tutorial/tutorial_arrow_idle.h"
#include "ui/tutorial/tutorial_arrows.h"
#include "ui/tutorial/tutorial_help_message_popup.h"
#include "ui/tutorial/tutorial_object.h"
#include "ui/tutorial/tutorial_shadow.h"

namespace ember {

void RegisterTutorialTypes(TypeRegistry& types) {
  types.Add<TutorialArrows, TutorialHelpMessagePopup>();
  types.Add<TutorialArrowIdle, TutorialObject, TutorialShadow>();
}

}  // namespace ember

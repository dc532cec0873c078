/*
 * Registers the shadow with Entity, which must be set before AfterInjection runs.
 */
#include "ui/tutorial/tutorial_shadow.h"

#include "ecs/contexts/game_ui_context.h"

namespace ember {

void TutorialShadow::AfterInjection() { Entity->AddTutorialShadow(this); }

}  // namespace ember

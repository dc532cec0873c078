/*
 * Creates the entity before `AfterInjection`, which may therefore use it unchecked; `Kill` does
 * nothing if there is none.
 */
#include "ui/buttons/game_ui_injectable.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"

namespace ember {

void GameUIInjectable::OnInject() {
  Entity = _contexts->gameUI.CreateEntity();
  AfterInjection();
}

void GameUIInjectable::Kill() {
  if (Entity) Entity->Destroy();
}

}  // namespace ember

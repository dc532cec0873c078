/*
 * Passes clicks on a town item to the shared `Cheats` object, which is found by name at start and
 * looked up again on a click if the reference has lapsed.
 */
#include "debug/town/cheat_prefab.h"

#include "debug/town/cheats.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void CheatPrefab::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("itemId", itemId);
}

Cheats* CheatPrefab::Find() {
  for (Cheats* cheats : Scenes().FindAll<Cheats>(Among::All)) {
    if (cheats->GetNode().name == Cheats::kObjectName) return cheats;
  }
  return nullptr;
}

void CheatPrefab::OnStart() {
  if (Cheats* cheats = Find()) *_cheatsScript = *cheats;
}

void CheatPrefab::OnPointerClick(const PointerEvent& event) {
  // A strayed or cancelled press is dropped here, so it neither advances the sequence nor resets
  // it.
  if (event.hasStrayed || event.isCancelled) return;
  // The town's interface may have been built again since this item started.
  if (!*_cheatsScript) {
    if (Cheats* cheats = Find()) *_cheatsScript = *cheats;
  }
  if (const Ref<Cheats>& cheats = *_cheatsScript) cheats->NextItem(itemId);
}

}  // namespace ember

/*
 * Disables the enabled animators of character views and remembers them in one shared list, from
 * which Wake enables them again.
 */
#include "town/characters/sleeping_figures.h"

#include <utility>

#include "ecs/contexts/characters_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/core/run_local.h"
#include "town/characters/character_view_instance.h"

namespace ember {

void SleepingFigures::PutToSleep(CharactersContext& characters) {
  std::vector<Ref<StateAnimator>>& resting = Service<SleepingFigures>()._resting;
  for (const CharactersEntity& character : characters.Group(CharactersMatcher::CharacterView()).Entities()) {
    const CharacterViewInstance* view = character.characterView().value.Get();
    StateAnimator* animator = view ? view->Animator.Get() : nullptr;
    // Animators already off are not listed, so Wake leaves them off and a second call adds no
    // duplicates.
    if (!animator || !animator->IsEnabled()) continue;
    // Disabled for now only: the state, the flags and the pose stay as they are.
    const bool keepsState = std::exchange(animator->keepsState, true);
    animator->SetEnabled(false);
    animator->keepsState = keepsState;
    resting.emplace_back(animator);
  }
}

void SleepingFigures::Wake() {
  // The list is emptied first, so a second Wake does nothing; references that give null are
  // skipped.
  for (const Ref<StateAnimator>& animator : std::exchange(Service<SleepingFigures>()._resting, {})) {
    if (StateAnimator* awake = animator.Get()) awake->SetEnabled(true);
  }
}

}  // namespace ember

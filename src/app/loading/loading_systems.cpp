/*
 * Makes the lasting switcher with its screen, and turns input requests into a load of the town.
 * The second system reads `shared.loading()`, so the first must have been initialized before it
 * reacts.
 */
#include "app/loading/loading_systems.h"

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "ecs/contexts.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/node.h"

namespace ember {

void InitializeLoadingSystem::Initialize() {
  if (_contexts.shared.hasLoading()) return;
  LoadingScreen& screen = _loadingScreen.Instantiate();
  screen.GetNode().MakePersistent();
  _contexts.shared.SetLoading(std::make_shared<Loading>(screen, _contexts));
}

LoadGameSceneSystems::LoadGameSceneSystems(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::LoadScene()), _contexts(contexts) {}

void LoadGameSceneSystems::React(const EntityList<InputEntity>&) {
  // However many requests came in together, one load is asked for.
  _contexts.shared.loading().value->Load(SceneNames::Game, false);
}

}  // namespace ember

/*
 * Adds the game's types to each engine run, and sets up on request the clock and the configuration
 * that a scene would otherwise bring.
 */
#include "support/game/game_test.h"

#include "app/game_types.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/server_time.h"

namespace ember {

// The base constructor has already started an engine through its own `Restart`, which knows
// nothing of the game's types.
GameTest::GameTest() { RegisterGameTypes(Service<TypeRegistry>()); }

void GameTest::Restart() {
  EngineTest::Restart();
  // The registry belongs to the engine that was just replaced.
  RegisterGameTypes(Service<TypeRegistry>());
}

ServerTime& GameTest::StartClock() { return Node::Create("ServerTime").Add<ServerTime>(); }

void GameTest::InjectConfiguration() {
  Node& roots = TemplateRef<>("configuration").Instantiate();
  roots.Require<LocalizationWrapper>().Inject(contexts());
  roots.Require<ResourceRoot>().Inject(contexts());
  roots.Require<ConfigurableRoot>().Inject(contexts());
}

}  // namespace ember

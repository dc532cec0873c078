#include "support/game/game_test.h"

#include "app/game_types.h"
#include "foundation/time/server_time.h"

namespace ember {

GameTest::GameTest() { RegisterGameTypes(Service<TypeRegistry>()); }

void GameTest::Restart() {
  EngineTest::Restart();
  RegisterGameTypes(Service<TypeRegistry>());
}

ServerTime& GameTest::StartClock() { return Node::Create("ServerTime").Add<ServerTime>(); }

}  // namespace ember

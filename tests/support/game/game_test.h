/// `EngineTest` with the game's types registered, so that every shipped scene, template and asset can be loaded.
#pragma once

#include "ecs/contexts.h"
#include "engine/core/run_local.h"
#include "support/engine_test.h"

namespace ember {

class ServerTime;

class GameTest : public EngineTest {
 public:
  GameTest();

  /// Starts a new run on the same machine and data folder.
  void Restart();

  /// Creates the game clock, as the first scene does.
  ServerTime& StartClock();
  /// Brings in the shipped roots of configuration, as a scene's loop does.
  void InjectConfiguration();

  static Contexts& contexts() { return Contexts::sharedInstance(); }
};

}  // namespace ember

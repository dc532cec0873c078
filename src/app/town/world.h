/// What an area scene of the town tells the game when it is loaded. Both behaviours switch the scene's master node
/// off, for the scene switcher to wake, so they belong on a node outside it.
#pragma once

#include "ecs/contexts/input_context.h"
#include "engine/scene/behaviour.h"

namespace ember {

/// For an area over which the camera may move.
class World final : public Behaviour {
 public:
  ember::CameraBoundsComponent CameraBoundsComponent;
  ember::SceneMasterComponent SceneMasterComponent;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

/// For scenery that adds nothing to the camera's bounds.
class Land final : public Behaviour {
 public:
  ember::SceneMasterComponent SceneMasterComponent;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember

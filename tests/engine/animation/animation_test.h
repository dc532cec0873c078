/// A fixture with a small tree to animate: "Actor", its child "Body" at (10, 20), and below that the sprite "Arm".
#pragma once

#include <fmt/format.h>

#include "engine/animation/clips/animation_player.h"
#include "engine/graphics/sprite_renderer.h"
#include "support/engine_test.h"

namespace ember {

class AnimationTest : public EngineTest {
 protected:
  /// Gives the actor a `Player` with these fields, and notes the events that it reaches.
  template <class Player>
  Player& Load(std::string_view fields) {
    const std::string scene = fmt::format(R"({{"nodes": [{{"name": "Actor", "behaviours": {{"{}": {{{}}}}},
      "children": [{{"name": "Body", "position": [10, 20], "children": [
        {{"name": "Arm", "behaviours": {{"SpriteRenderer": {{"sprite": "sample/apron_arm"}}}}}}]}}]}}]}})",
                                          TypeName<Player>(), fields);
    actor = LoadSceneText(scene).Find("Actor");
    Player& player = actor->Require<Player>();
    player.EventReached.Add(&owner, [this](const std::string& name) { notes += name; });
    return player;
  }

  Node& Body() const { return actor->At("Body"); }
  SpriteRenderer& Arm() const { return actor->At("Body/Arm").Require<SpriteRenderer>(); }
  float X() const { return Body().LocalPosition().x; }

  Ref<Node> actor;
  Lifetime owner;
  std::string notes;
};

}  // namespace ember

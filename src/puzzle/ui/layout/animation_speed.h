/// Plays the clip of the clip player on its node at a chosen speed, from a chosen share of its length, and if asked
/// while the game is paused.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class ClipPlayer;

class AnimationSpeed final : public Behaviour {
 public:
  float speed = 1;
  /// A share of the clip's length.
  float offset = 0;
  /// Deaf to the time scale.
  bool realTimeScale = false;
  /// Its own node's player unless the template names another.
  Ref<ClipPlayer> anim;
  /// The clip that it plays; the player's own when empty.
  std::string state;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
};

}  // namespace ember

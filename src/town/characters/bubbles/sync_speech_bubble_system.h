/// Keeps each bubble over its character's head, inside the middle of the screen, and moves its scheduler on.
#pragma once

#include "app/input/touch_systems.h"
#include "ecs/contexts/characters_context.h"

namespace ember {

class OrthoCamera;

class SyncSpeechBubbleSystem final : public TickSystem {
 public:
  explicit SyncSpeechBubbleSystem(Contexts& contexts);

 private:
  void OnTick() override;
  void ClampingPosition(const CharactersEntity& character, SpeechBubble& bubble) const;

  EntityGroup<CharactersEntity>& _speakers;
};

}  // namespace ember

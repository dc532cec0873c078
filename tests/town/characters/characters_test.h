/// A town with no scenes but a character, Nessa, whose figure has hands, a head, a shadow and two skins, a bubble on an
/// interface canvas, and the characters' and the actions' systems, which `Frame` runs once each.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/entities/system.h"
#include "support/game/game_test.h"
#include "town/characters/ai/ai_helper.h"

namespace ember {

class CharacterViewInstance;
class SpeechBubble;

class CharactersTest : public GameTest {
 public:
  CharactersTest();

  /// A character standing at that isometric place, with a view and a bubble.
  CharactersEntity& Spawn(const std::string& id, Vec3 place);

  Ref<AIEntity> Queue(std::shared_ptr<const ICharacterActionDescription> description,
                      float priority = AIHelper::kQuestActionPriority) {
    return contexts().aI.Create(std::move(description), priority, nessa);
  }
  /// Runs the systems and then the engine's tick.
  void Frame(int count = 1);
  void Seconds(double seconds) { Frame(static_cast<int>(std::lround(seconds * 60))); }
  /// Frames up to the request's `Finished`; false when that takes longer than the limit.
  [[nodiscard]] bool FinishWithin(const Ref<AIEntity>& request, double limitSeconds = 5);

  CharacterViewInstance& ViewOf(const CharactersEntity& character) const;
  SpeechBubble& BubbleOf(const CharactersEntity& character) const;

  Ref<CharactersEntity> nessa;
  Ref<Node> ui;

 private:
  std::unique_ptr<SystemList> _systems;
};

}  // namespace ember

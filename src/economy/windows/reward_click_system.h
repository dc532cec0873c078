/// The day's gift in the quest window: its button, and the system that answers it with the reward window.
#pragma once

#include "ecs/contexts/game_ui_context.h"
#include "engine/entities/reactive_system.h"
#include "town/quests/window/quest_window.h"
#include "ui/buttons/popup_button.h"

namespace ember {

class Contexts;

/// Clears the tutorial's pointers away and lets the quest window know of the press.
class RewardButton final : public PopupButton<QuestWindow> {
 private:
  void ClickAction() override;
};

class RewardClickSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit RewardClickSystem(Contexts& contexts);

 private:
  bool Accepts(const GameUIEntity& entity) const override;
  void React(const EntityList<GameUIEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember

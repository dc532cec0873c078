/// The start screen's view and its play button.
#pragma once

#include <string>

#include "ecs/contexts/shared_context.h"
#include "engine/core/ref.h"
#include "engine/entities/reactive_system.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class BaseButton;
class Contexts;
class UiImage;

/// Leaves the menu for the town, which is waiting behind it.
class PlayButton final : public Behaviour {
 public:
  Ref<BaseButton> Button;

  void OnButtonClick();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

/// Is `gameUI.startScreen()` while it exists. It restores the player's language and starts the music.
class StartScreen final : public Behaviour {
 public:
  Ref<ember::PlayButton> PlayButton;
  Ref<Node> ConnectToFacebookButton;

  /// Takes the connect button away, after a login.
  void UpdateButtons();
  /// The logo is the same in every language.
  void ChangeLogoLanguage(const std::string& /*key*/) {}

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};

/// Has the start screen's buttons follow the social login. No loop runs it.
class UpdateStartScreenSystem final : public ReactiveSystem<SharedEntity> {
 public:
  explicit UpdateStartScreenSystem(Contexts& contexts);

 private:
  void React(const EntityList<SharedEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember

/// The first thing a puzzle scene does: it settles which boosters are unlocked and loads the player's level.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/scene_assistant.h"

namespace ember {

class LevelAssistant;

class ProfileAssistant final : public SceneAssistant<ProfileAssistant> {
 public:
  /// The in-level boosters that every level past the tutorials has.
  static constexpr const char* kInLevelBoosters[] = {"SlingshotBooster", "ZivaverBooster", "GloveBooster"};

  Ref<ember::LevelAssistant> LevelAssistant;

  void Describe(Fields& fields) override;

 private:
  /// Once the scene has been read: an empty `LevelAssistant` takes the scene's one.
  void OnBuilt() override;
  void OnStart() override;

  /// The scene's tagged objects, so that they can be found by their tags.
  void RegisterTags();
  void ApplyTestSettings();
  void SettleBoosterUnlocks();
};

}  // namespace ember

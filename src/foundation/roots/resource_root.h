/// A scene's registries and services. Injecting it hands them to the contexts, where it is `assets.resourceRoot()`.
///
/// The template "configuration" has it filled in, but for the camera and the views. Include the header of what you use.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class GameConfigManager;
class GameProductManagerAsset;
class LoadingConfig;
class LocalizationWrapper;
class MessageViewFadeView;
class NightManager;
class OrthoCamera;
class PrefabsEventsManager;
class PrefabsManager;
class ReactionManagerAsset;
class SpriteManagerWrapper;
class TimelinesManager;
struct CharacterParameters;
struct InputParameters;
struct SimulationParameters;

class ResourceRoot final : public InjectableBehavour {
 public:
  Ref<LocalizationWrapper> Localization;
  AssetRef<SpriteManagerWrapper> SpriteManager;
  AssetRef<GameConfigManager> GameConfig;
  AssetRef<ember::LoadingConfig> LoadingConfig;
  AssetRef<ember::PrefabsManager> PrefabsManager;
  AssetRef<ember::PrefabsEventsManager> PrefabsEventsManager;
  AssetRef<TimelinesManager> timelinesManager;
  AssetRef<ember::ReactionManagerAsset> ReactionManagerAsset;
  Ref<OrthoCamera> Camera;
  AssetRef<ember::GameProductManagerAsset> GameProductManagerAsset;
  Ref<ember::NightManager> NightManager;
  std::shared_ptr<const ember::InputParameters> InputParameters;
  std::shared_ptr<const ember::SimulationParameters> SimulationParameters;
  std::shared_ptr<const ember::CharacterParameters> CharacterParameters;
  Ref<ember::MessageViewFadeView> MessageViewFadeView;

  void Describe(Fields& fields) override;

 private:
  void OnInject() override;
};

}  // namespace ember

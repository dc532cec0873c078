/// A scene's configuration, reached as `assets.configurableRoot()`. Injecting it makes the popups' entities, and it
/// destroys the views of those that are closed for good.
///
/// The template "configuration" has it filled in. Include the header of what you use.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class BasePopup;
class BuildingDescriptionCollectionAsset;
class CharacterDescriptionCollectionAsset;
class DailyLoginBonusConfig;
class GeneralConfigurationDescriptionAsset;
class MetaCommonSettings;
class PopupsDecompose;
class PopupsEventsDecompose;
class PreboosterConfig;
class PremiumConfig;
class PropsTransformConfigurationDescriptionAsset;
class ReturnBonusConfig;
class StartBalance;
class WheelOfFortuneConfig;

class ConfigurableRoot final : public InjectableBehavour {
 public:
  AssetRef<ember::StartBalance> StartBalance;
  AssetRef<BuildingDescriptionCollectionAsset> BuildingDescriptionCollection;
  AssetRef<CharacterDescriptionCollectionAsset> CharacterDescriptionCollection;
  AssetRef<GeneralConfigurationDescriptionAsset> GeneralConfiguration;
  AssetRef<PropsTransformConfigurationDescriptionAsset> PropsConfiguration;
  AssetRef<ember::WheelOfFortuneConfig> WheelOfFortuneConfig;
  AssetRef<ember::ReturnBonusConfig> ReturnBonusConfig;
  AssetRef<ember::DailyLoginBonusConfig> DailyLoginBonusConfig;
  AssetRef<ember::PremiumConfig> PremiumConfig;
  AssetRef<ember::PreboosterConfig> PreboosterConfig;
  AssetRef<PopupsDecompose> PopupsConfig;
  AssetRef<PopupsEventsDecompose> PopupsEventsConfig;
  AssetRef<MetaCommonSettings> MetaSettings;

  /// The next `CheckKill` destroys it.
  void AddPopupToKill(BasePopup& popup);
  /// Destroys the waiting views and takes them off their entities. Whatever has gone meanwhile is passed over.
  void CheckKill();

  void Describe(Fields& fields) override;

 private:
  void OnInject() override;

  std::vector<Ref<BasePopup>> _popupsForDestroy;
};

}  // namespace ember

/*
 * Fills the two popup registries and turns their records into entities of the interface. Once a
 * registry has been read, AddListedPopups appends records for the hand-listed popups of its type,
 * behind those that its own data names. CreateEntitiesOf then asks the registry's GetAssetPath
 * where a popup's template is to come from, and stores the answer on the entity. The two
 * registries differ in that choice and in the bundle they look in.
 */
#include "foundation/registries/popups_decompose.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/log.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

/// Null for a name that is no popup's.
const std::type_info* PopupClassNamed(const std::string& name) {
  // The class is read off a live object, so a blank one is made and dropped again. The returned
  // pointer outlives it, because type_info objects last as long as the program.
  const std::unique_ptr<Record> sample = Service<TypeRegistry>().Make(name);
  const BasePopup* popup = dynamic_cast<const BasePopup*>(sample.get());
  EngineLog::Message(popup ? "True" : "False");
  return popup ? &typeid(*popup) : nullptr;
}

std::string PathPreferring(BundleTypes bundle, const PopupsCollectionProps& popup) {
  const BundleVersionAsset* version =
      BundlesCollection::SharedInstance().GetVersion(BundleAssetWrapperBase::GetBundleAssetName(bundle));
  // The template is loaded here just to learn whether the version has it. With no version, or no
  // such template in it, the built-in name is the result. For a version whose Id prints as "sale2"
  // and the AssetPath "popups/Sale", it is "sale2:popups/Sale".
  const bool isDownloaded = version && version->LoadTemplateFromBundle(popup.AssetPath);
  return isDownloaded ? fmt::format("{0}:{1}", version->Id, popup.AssetPath) : popup.PopupPrefabPath;
}

}  // namespace

void PopupsCollectionProps::Describe(Fields& fields) {
  fields("PopupUniqueName", PopupUniqueName);
  fields("PopupTypeName", PopupTypeName);
  fields("PopupPrefabPath", PopupPrefabPath);
  fields("AssetPath", AssetPath);
}

void PopupRegistry::AddPopupDescription(const BasePopup* popup, const std::string& assetPath, std::string unique) {
  if (!popup) return Log::MessageError("null reference to popup");
  // "templates/popups/Shop.json" becomes "popups/Shop", which then serves as both the built-in
  // name and the name inside a bundle.
  const std::string name = ReplaceAll(ReplaceAll(assetPath, "templates/", ""), ".json", "");
  Popups.push_back({.PopupUniqueName = std::move(unique),
                    .PopupTypeName = Service<TypeRegistry>().NameOf(*popup),
                    .PopupPrefabPath = name,
                    .AssetPath = name});
}

void PopupRegistry::DescribePopups(Fields& fields) {
  fields("PathToPopupsManager", PathToPopupsManager);
  fields("Popups", Popups);
}

void PopupRegistry::AddListedPopups(PopupType type) {
  if (!PathToPopupsManager) return;
  for (const PopupProperty& listed : PathToPopupsManager->AssetsPopups) {
    if (listed.type != type) continue;
    // MakeSample throws for a template without a popup, so each entry runs under a Guard of its
    // own rather than one around the whole loop.
    Guard("listing the popups", [&] {
      const std::unique_ptr<BasePopup> sample = PathToPopupsManager->MakeSample(listed);
      AddPopupDescription(sample.get(), AssetPack::TemplatePath(listed.popup), listed.uniqueName);
    });
  }
}

void PopupRegistry::CreateEntitiesOf(const std::vector<PopupsCollectionProps>& popups, Contexts& contexts) const {
  GameUIContext& ui = contexts.gameUI;
  for (const PopupsCollectionProps& popup : popups) {
    std::string path = GetAssetPath(popup);
    // Either a taken name or a taken path rules the popup out, so whichever was created first
    // stays. The test comes before CreateEntity, so a popup that is left out leaves no half-filled
    // entity behind.
    if (ui.GetEntityWithName(popup.PopupUniqueName) || ui.GetEntityWithPath(path)) {
      EngineLog::Warning(fmt::format("There already is a popup named {} or made of {}", popup.PopupUniqueName, path));
      continue;
    }
    GameUIEntity& entity = ui.CreateEntity();
    entity.AddName(popup.PopupUniqueName);
    entity.AddPopupType(PopupClassNamed(popup.PopupTypeName));
    entity.AddPath(std::move(path));
  }
}

std::string PopupsDecompose::GetAssetPath(const PopupsCollectionProps& popup) const {
  return popup.PopupTypeName == "Shop" ? PathPreferring(BundleTypes::PRODUCTS_BUNDLE, popup) : popup.PopupPrefabPath;
}

std::string PopupsEventsDecompose::GetAssetPath(const PopupsCollectionProps& popup) const {
  return PathPreferring(BundleTypes::EVENTS_BUNDLE, popup);
}

}  // namespace ember

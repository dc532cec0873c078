/*
 * Loads assets and templates from the applied bundle, and answers null when no bundle was applied
 * or its data is bad.
 */
#include "foundation/bundles/bundle_version_asset.h"

#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

template <class Load>
auto NullIfBad(Load load) -> decltype(load()) {
  // Only `DataError` becomes null; other exceptions reach the caller. The return type follows
  // `load`, so one helper serves both the shared and the raw pointer.
  try {
    return load();
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("Downloaded content was refused: {}", error.what()));
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<DataAsset> BundleVersionAsset::LoadAssetFromBundle(std::string_view name) const {
  return CurrentAsset ? NullIfBad([&] { return CurrentAsset->LoadAsset(name); }) : nullptr;
}

Node* BundleVersionAsset::LoadTemplateFromBundle(std::string_view name) const {
  return CurrentAsset ? NullIfBad([&] { return CurrentAsset->LoadTemplate(name); }) : nullptr;
}

// `CurrentAsset` is no field of the data, since `ApplyBundle` sets it at run time.
void BundleVersionAsset::Describe(Fields& fields) {
  fields("Id", Id);
  fields("MinVersionApp", MinVersionApp);
  fields("VersionCode", VersionCode);
}

}  // namespace ember

/// Stands for the game's texts among the configuration. A localization bundle holds a copy of it and a whole "text"
/// folder, whose terms then take the place of all built-in ones.
#pragma once

#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

class TextSource final : public BundleAssetWrapper<TextSource> {
 public:
  BundleTypes GetBundleAssetType() const override { return BundleTypes::LOCALIZATION_BUNDLE; }
  void OverrideCurrectValues() override;
};

}  // namespace ember

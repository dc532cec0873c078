/// The version record of one bundle. Every bundle carries one as its asset "version"; the built-in one of the same `Id`
/// tells which content is in force.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_pack.h"

namespace ember {

class BundleVersionAsset final : public DataAsset {
 public:
  /// The bundle's name.
  std::string Id;
  /// The oldest app that may use the bundle.
  std::string MinVersionApp;
  int VersionCode = 0;
  /// The downloaded bundle that was applied, if any.
  std::shared_ptr<AssetPack> CurrentAsset;

  /// From the applied bundle. Null without one, when it lacks the name, and when its data is bad, which is logged.
  template <class T>
  std::shared_ptr<T> LoadFromBundle(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(LoadAssetFromBundle(name));
  }
  Node* LoadTemplateFromBundle(std::string_view name) const;

  void Describe(Fields& fields) override;

 private:
  std::shared_ptr<DataAsset> LoadAssetFromBundle(std::string_view name) const;
};

}  // namespace ember

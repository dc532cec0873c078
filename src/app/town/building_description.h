/// The variants in which each building of the town can be had.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_pack.h"

namespace ember {

struct BuildingResourceDescription {
  BuildingResourceDescription() = default;
  BuildingResourceDescription(std::string prefabId, std::string iconId, int price)
      : PrefabId(std::move(prefabId)), Price(price), IconId(std::move(iconId)) {}

  /// The variant's view.
  std::string PrefabId;
  /// In coins.
  int Price = 0;
  std::string IconId;

  void Describe(Fields& fields);
};

struct BuildingDescription {
  /// The id of its town object.
  std::string Id;
  std::vector<std::shared_ptr<const BuildingResourceDescription>> Options = EmptyOptions();

  void Describe(Fields& fields);

 private:
  static std::vector<std::shared_ptr<const BuildingResourceDescription>> EmptyOptions();
};

struct BuildingDescriptionCollection {
  std::vector<std::shared_ptr<const BuildingDescription>> Buildings;

  /// Minds case. Null for an unknown id.
  std::shared_ptr<const BuildingDescription> ById(std::string_view id) const;
  bool HasId(std::string_view id) const { return ById(id) != nullptr; }
  void Add(std::shared_ptr<const BuildingDescription> description) { Buildings.push_back(std::move(description)); }

  void Describe(Fields& fields);
};

class BuildingDescriptionCollectionAsset final : public DataAsset {
 public:
  ember::BuildingDescriptionCollection BuildingDescriptionCollection;

  void Describe(Fields& fields) override;
};

}  // namespace ember

/// One of the named layers in which things are drawn, back to front as "config/sorting_layers.json" lists them. In data
/// it is the name.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/data/fields.h"

namespace ember {

class SortingLayer final {
 public:
  /// The layer "Default".
  SortingLayer() = default;
  /// Throws `DataError` for an unknown name.
  explicit SortingLayer(std::string_view name);

  const std::string& Name() const;

  auto operator<=>(const SortingLayer&) const = default;

 private:
  /// How many layers in front of "Default" it is.
  int _height = 0;
};

template <>
struct FieldType<SortingLayer> {
  static void Read(SortingLayer& layer, const Json& json, Reader& reader);
  static Json Write(const SortingLayer& layer);
};

class SortingLayerList final : public DataAsset {
 public:
  std::vector<std::string> layers;

  void Describe(Fields& fields) override;
};

}  // namespace ember

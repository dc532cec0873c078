/*
 * Turns layer names into heights relative to "Default" and back. A `SortingLayer` holds only the
 * height, so comparing layers compares integers, and the name table is consulted just for building
 * from a name and for `Name()`.
 */
#include "engine/graphics/sorting_layer.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr std::string_view kListName = "config/sorting_layers";

class LayerNames final {
 public:
  LayerNames() {
    const auto list = BuiltInAssets().Load<SortingLayerList>(kListName);
    if (!list) throw DataError(fmt::format("{} is missing", AssetPack::AssetPath(kListName)));
    _names = list->layers;
    // Needs `_names` filled first, and throws when the list has no "Default".
    _defaultIndex = IndexOf("Default");
  }

  // With Back, Default, Front listed, Front is 2 - 1 = 1 and Back is 0 - 1 = -1. A default-made
  // layer's 0 therefore fits without a lookup.
  int HeightOf(std::string_view name) const { return IndexOf(name) - _defaultIndex; }
  const std::string& NameAt(int height) const { return _names.at(_defaultIndex + height); }

 private:
  int IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(_names, name);
    if (found == _names.end()) throw DataError(fmt::format("there is no sorting layer \"{}\"", name));
    return static_cast<int>(found - _names.begin());
  }

  std::vector<std::string> _names;
  int _defaultIndex = 0;
};

}  // namespace

SortingLayer::SortingLayer(std::string_view name) : _height(Service<LayerNames>().HeightOf(name)) {}

const std::string& SortingLayer::Name() const { return Service<LayerNames>().NameAt(_height); }

void FieldType<SortingLayer>::Read(SortingLayer& layer, const Json& json, Reader&) {
  layer = SortingLayer(json.AsString());
}

Json FieldType<SortingLayer>::Write(const SortingLayer& layer) { return layer.Name(); }

void SortingLayerList::Describe(Fields& fields) { fields("layers", layers); }

}  // namespace ember

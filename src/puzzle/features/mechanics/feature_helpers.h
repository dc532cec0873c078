/// Reads what a feature's settings name to count: a template's class name, optionally followed by "_" and a colour,
/// as "SimpleChip_Red".
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "puzzle/board/item_color.h"

namespace ember {

class AChip;
class ABlock;

class FeatureHelpers final {
 public:
  template <class T>
  using PrefabList = std::function<std::vector<T*>()>;

  /// The first chip template of the list whose class is named first, or none, and the colour named second, or
  /// `Unknown` for any colour. A colour that has no name is logged and taken as any colour.
  static void ParseToTargetTile(std::string_view text, const AChip*& targetTileType, ItemColor& targetTileColor,
                                const PrefabList<AChip>& getPrefabList);
  /// The same for block templates, without a colour.
  static void ParseBlockToTargetTile(std::string_view text, const ABlock*& targetTileType,
                                     const PrefabList<ABlock>& getPrefabList);
};

}  // namespace ember

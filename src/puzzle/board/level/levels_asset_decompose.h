/// The level catalogue: level numbers from 1, each naming the file of its record. A content update can replace the
/// catalogue, and its level files are looked up in that bundle before the built-in ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/bundles/bundle_asset_wrapper.h"
#include "puzzle/board/level/level_design.h"

namespace ember {

struct LevelProps {
  int Number = 0;
  bool isHard = false;
  /// The record's name, which is also its file's.
  std::string Name;

  void Describe(Fields& fields);
};

class LevelsAssetDecompose final : public BundleAssetWrapper<LevelsAssetDecompose> {
 public:
  /// Where the level files are, below the resources.
  static constexpr std::string_view LevelsFolder = "Level_Assets";
  /// The built-in catalogue, below the resources.
  static constexpr const char* kBuiltInPath = "config/LevelsAssetDecompose";

  /// The built-in catalogue; `GetInstance()` gives the one in force.
  static LevelsAssetDecompose& BuiltIn();

  /// The record of the entry at a zero-based index, from the applied bundle first; null for an index off the list or
  /// a file that exists nowhere. A bad downloaded file is logged and left out.
  std::shared_ptr<LevelDesign> GetDesign(int index) const;
  /// For tools: appends an entry for a record whose name is not listed yet.
  void TryAddProps(const LevelDesign& design);
  /// The first entry of that number or name, or null.
  const LevelProps* FindByNumber(int number) const;
  const LevelProps* FindByName(std::string_view name) const;
  /// The position of an entry in `Levels`.
  int IndexOf(const LevelProps& props) const;
  /// The highest level number; 0 for an empty catalogue.
  int LastLevelNumber() const;

  /// Whether a name can be a level file's: no separators, no "..", nothing empty.
  static bool IsSafeLevelName(std::string_view name);
  static std::string AssetPath(std::string_view name);

  BundleTypes GetBundleAssetType() const override { return BundleTypes::BALANCE_BUNDLE; }
  void Describe(Fields& fields) override;

  /// For authoring only.
  std::string PathToAsset;
  std::vector<LevelProps> Levels;
};

}  // namespace ember

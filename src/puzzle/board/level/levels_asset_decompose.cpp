/*
 * Keeps the ordered list of levels and loads the record behind an entry. GetDesign goes from index
 * to name, checks the name, then tries the bundle and after it the built-in assets. The finders
 * return pointers into Levels, which TryAddProps can invalidate by appending.
 */
#include "puzzle/board/level/levels_asset_decompose.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/asset_ref.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "puzzle/board/level/level_object.h"

namespace ember {

void LevelProps::Describe(Fields& fields) {
  fields("Number", Number);
  fields("isHard", isHard);
  fields("Name", Name);
}

LevelsAssetDecompose& LevelsAssetDecompose::BuiltIn() {
  static RunLocal<AssetRef<LevelsAssetDecompose>> catalogue{AssetRef<LevelsAssetDecompose>(kBuiltInPath)};
  return **catalogue;
}

bool LevelsAssetDecompose::IsSafeLevelName(std::string_view name) {
  // The explicit length 4 keeps the NUL in the set of refused characters; without it the view
  // would end before the NUL.
  return !name.empty() && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string LevelsAssetDecompose::AssetPath(std::string_view name) { return fmt::format("{}/{}", LevelsFolder, name); }

// Takes a position in Levels, not a level number: with entries numbered 1, 2, 3, level 3 is at
// index 2.
std::shared_ptr<LevelDesign> LevelsAssetDecompose::GetDesign(int index) const {
  if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
  const std::string& name = Levels[index].Name;
  if (!IsSafeLevelName(name)) {
    EngineLog::Warning(fmt::format("The level catalogue names a level \"{}\", which cannot be a file's name", name));
    return nullptr;
  }
  std::shared_ptr<LevelObject> level;
  // A bundle is flat: its level files lie at its top.
  if (VersionAsset && VersionAsset->CurrentAsset) level = VersionAsset->LoadFromBundle<LevelObject>(name);
  // Also reached when a bundle is present but yielded no level, so a bundle need not hold every
  // listed level.
  if (!level) level = BuiltInAssets().Load<LevelObject>(AssetPath(name));
  if (!level) return nullptr;
  // The result points at the record but shares ownership of the whole LevelObject, which therefore
  // stays alive as long as the caller holds the design.
  return std::shared_ptr<LevelDesign>(level, &level->LevelInfo);
}

void LevelsAssetDecompose::TryAddProps(const LevelDesign& design) {
  if (FindByName(design.Name)) return;
  LevelProps& props = Levels.emplace_back();
  props.isHard = design.IsHard;
  props.Name = design.Name;
  // The entry is already appended, so the size is its position counted from 1: the fourth entry
  // gets number 4.
  props.Number = static_cast<int>(Levels.size());
}

const LevelProps* LevelsAssetDecompose::FindByNumber(int number) const {
  const auto found = std::ranges::find(Levels, number, &LevelProps::Number);
  return found != Levels.end() ? &*found : nullptr;
}

const LevelProps* LevelsAssetDecompose::FindByName(std::string_view name) const {
  const auto found = std::ranges::find(Levels, name, &LevelProps::Name);
  return found != Levels.end() ? &*found : nullptr;
}

// Pointer subtraction, so props must be an element of this Levels, such as a finder's result, and
// not a copy.
int LevelsAssetDecompose::IndexOf(const LevelProps& props) const { return static_cast<int>(&props - Levels.data()); }

int LevelsAssetDecompose::LastLevelNumber() const {
  int last = 0;
  for (const LevelProps& props : Levels) last = std::max(last, props.Number);
  return last;
}

void LevelsAssetDecompose::Describe(Fields& fields) {
  fields("PathToAsset", PathToAsset);
  fields("Levels", Levels);
}

}  // namespace ember

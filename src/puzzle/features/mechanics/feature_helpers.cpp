/*
 * Turns a setting's text into a template pointer and a colour. Both parsers split the text at "_",
 * look up the first piece as a class name among the templates supplied by the caller, and return
 * null when none fits.
 */
#include "puzzle/features/mechanics/feature_helpers.h"

#include <string>

#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/core/type_name.h"
#include "engine/data/record.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"

namespace ember {
namespace {

constexpr char kSeparator = '_';

/// The pieces between separators, empty ones dropped.
std::vector<std::string_view> Pieces(std::string_view text) {
  // "SimpleChip_Red" gives "SimpleChip" and "Red", and so does "_SimpleChip__Red". The pieces are
  // views into `text` and must not outlive it.
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(kSeparator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty()) pieces.push_back(piece);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

// Names must match exactly; null entries are skipped and the first match wins.
template <class T>
const T* TemplateOfClass(std::string_view className, const std::vector<T*>& templates) {
  const TypeRegistry& types = Service<TypeRegistry>();
  for (const T* candidate : templates) {
    if (candidate && types.NameOf(*candidate) == className) return candidate;
  }
  return nullptr;
}

}  // namespace

// Both outputs are overwritten on each call. The template list is fetched only if a class is
// named, and pieces after the second are ignored.
void FeatureHelpers::ParseToTargetTile(std::string_view text, const AChip*& targetTileType, ItemColor& targetTileColor,
                                       const PrefabList<AChip>& getPrefabList) {
  const std::vector<std::string_view> pieces = Pieces(text);
  targetTileType = pieces.empty() ? nullptr : TemplateOfClass(pieces.front(), getPrefabList());
  targetTileColor = ItemColor::Unknown;
  if (pieces.size() < 2) return;
  if (const std::optional<ItemColor> color = ParseEnum<ItemColor>(pieces[1])) {
    targetTileColor = *color;
  } else {
    EngineLog::Warning("A target to count names no colour " + std::string(pieces[1]) + ": any colour counts");
  }
}

// Any colour in the text is ignored without a warning.
void FeatureHelpers::ParseBlockToTargetTile(std::string_view text, const ABlock*& targetTileType,
                                            const PrefabList<ABlock>& getPrefabList) {
  const std::vector<std::string_view> pieces = Pieces(text);
  targetTileType = pieces.empty() ? nullptr : TemplateOfClass(pieces.front(), getPrefabList());
}

}  // namespace ember

/// The live side of a level-wide feature. Board building makes one from each record of the level's `extensions`,
/// then hands it its record with `Setup`.
#pragma once

#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/level/level_extension_info.h"

namespace ember {

class ASlotContent;

class ALevelExtension : public ALiveContent {
 public:
  using LevelExtensionInfo = ember::LevelExtensionInfo;

  /// Whether the feature consists of detail contents in the cells.
  virtual bool HasDetails() const { return false; }
  /// Whether a cell content is one of this feature's details.
  virtual bool IsCompatibleWith(const ASlotContent& /*content*/) const { return false; }
  /// Once, right after creation: builds the feature from its record.
  virtual void Setup(LevelExtensionInfo& info) = 0;
};

}  // namespace ember

/// A level file: one level record. Its form on disk is described in level_file.h.
#pragma once

#include "engine/assets/asset_pack.h"
#include "puzzle/board/level/level_design.h"

namespace ember {

class LevelObject final : public DataAsset {
 public:
  void Describe(Fields& fields) override;

  LevelDesign LevelInfo;
};

}  // namespace ember

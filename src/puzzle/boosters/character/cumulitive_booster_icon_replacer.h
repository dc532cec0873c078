/// Shows the level's character booster in its big picture, and hides its image when the level has none.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class UiImage;

class CumulitiveBoosterIconReplacer final : public Match3Root {
 public:
  Ref<UiImage> Image;

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
};

}  // namespace ember

/// The level-wide side of the crypts: the crypts that still wait for chips, one for each colour, which the airplanes
/// consult when they value a chip. It goes with the board.
#pragma once

#include <map>

#include "engine/core/run_local.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class CryptCover;

class CryptExtension final : public ALevelExtension {
 public:
  using CryptsByColor = std::map<ItemColor, Ref<CryptCover>>;

  static inline RunLocal<CryptsByColor> Crypts;

  static CryptsByColor& GetCrypts() { return *Crypts; }
  /// The crypt no longer waits for its colour.
  static void Forget(const CryptCover& crypt);

  bool HasDetails() const override { return true; }
  bool IsCompatibleWith(const ASlotContent& content) const override;
  /// The crypts have registered themselves.
  void Setup(LevelExtensionInfo& /*info*/) override {}

 protected:
  void OnKill() override;
  void OnDestroy() override;
};

}  // namespace ember

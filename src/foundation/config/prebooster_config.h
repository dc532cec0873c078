/// The boosters that are chosen before a level: their texts, their prices and the levels at which they unlock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/graphics/sprite_ref.h"

namespace ember {

class PreboosterConfig final : public DataAsset {
 public:
  struct PreboosterInfo {
    std::string boosterNameKey;
    std::string boosterDescriptionKey;
    /// The advice after a lost level.
    std::string adviceDescriptionKey;
    /// Its id in the player's inventory.
    std::string id;
    int unlockLevel = 0;
    int priceForOne = 0;
    int salePercentForMulti = 0;
    /// How many a pack holds.
    int multiAmount = 0;
    /// How many its tutorial gives.
    int tutorRewardAmount = 0;
    SpriteRef boosterSprite;

    /// In coins, with the discount.
    int PackPrice() const;
    void Describe(Fields& fields);
  };

  std::vector<PreboosterInfo> PreboosterInfos;

  /// Throws `MissingError` for an unknown id.
  const PreboosterInfo& ById(std::string_view id) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember

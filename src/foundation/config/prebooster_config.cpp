/*
 * Describes the pre-level boosters, prices their packs and finds one by id.
 */
#include "foundation/config/prebooster_config.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

// The cast comes first, so the product is formed in double and cannot overflow an int. At 95 each,
// 3 in a pack and 15 percent off, 95 * 3 * 85 / 100 is 242.25, which becomes 242.
int PreboosterConfig::PreboosterInfo::PackPrice() const {
  return RoundToInt(static_cast<double>(priceForOne) * multiAmount * (100 - salePercentForMulti) / 100);
}

void PreboosterConfig::PreboosterInfo::Describe(Fields& fields) {
  fields("boosterNameKey", boosterNameKey, LocalizationKeyAttribute{});
  fields("boosterDescriptionKey", boosterDescriptionKey, LocalizationKeyAttribute{});
  fields("adviceDescriptionKey", adviceDescriptionKey, LocalizationKeyAttribute{});
  fields("id", id);
  fields("unlockLevel", unlockLevel);
  fields("priceForOne", priceForOne);
  fields("salePercentForMulti", salePercentForMulti);
  fields("multiAmount", multiAmount);
  fields("tutorRewardAmount", tutorRewardAmount);
  fields("boosterSprite", boosterSprite);
}

const PreboosterConfig::PreboosterInfo& PreboosterConfig::ById(std::string_view id) const {
  for (const PreboosterInfo& info : PreboosterInfos) {
    if (info.id == id) return info;
  }
  // The return type is a reference, so a miss has no null to give. The comparison above minds
  // case.
  throw MissingError(fmt::format("There is no pre-level booster \"{}\"", id));
}

void PreboosterConfig::Describe(Fields& fields) { fields("PreboosterInfos", PreboosterInfos); }

}  // namespace ember

/*
 * Maps a booster type and the choice of one or a pack to a pair of analytics values, one for the
 * shop and one for the purchase.
 */
#include "ui/prelevel/prebooster_purchase_sources.h"

namespace ember {

// A pack of `RiddlePrebooster`, for example, gives `PreBooster2X3` in both vocabularies. Other
// types give no value, so callers must test the result before using it.
std::optional<PreboosterPurchaseSources> PreboosterPurchaseSources::Of(BoosterType type, bool isPack) {
  switch (type) {
    case BoosterType::CrossWithBombPrebooster:
      return isPack ? PreboosterPurchaseSources{BankOpenType::PreBooster1X3, PreBoosterBuyType::PreBooster1X3}
                    : PreboosterPurchaseSources{BankOpenType::PreBooster1X1, PreBoosterBuyType::PreBooster1X1};
    case BoosterType::RiddlePrebooster:
      return isPack ? PreboosterPurchaseSources{BankOpenType::PreBooster2X3, PreBoosterBuyType::PreBooster2X3}
                    : PreboosterPurchaseSources{BankOpenType::PreBooster2X1, PreBoosterBuyType::PreBooster2X1};
    case BoosterType::TwoAirplanes:
      return isPack ? PreboosterPurchaseSources{BankOpenType::PreBooster3X3, PreBoosterBuyType::PreBooster3X3}
                    : PreboosterPurchaseSources{BankOpenType::PreBooster3X1, PreBoosterBuyType::PreBooster3X1};
    default:
      return std::nullopt;
  }
}

}  // namespace ember

/// The state of the premium benefits. Its values are saved with the resources.
#pragma once

namespace ember {

struct PremiumData {
  /// When the offer was last shown, in seconds since 1970.
  double LastOpenTime = 0;
  bool PremiumActived = false;
};

}  // namespace ember

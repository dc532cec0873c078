/// The kinds of booster that a player can own.
#pragma once

namespace ember {

enum class BoosterType {
  Unknown = -1,
  Zivaver,
  Sling,
  Replace,
  Glove,
  CrossWithBombPrebooster,
  RiddlePrebooster,
  TwoAirplanes,
  BombPrebooster,
  RocketPrebooster,
};

}  // namespace ember

/// What a reward gives. The numbers are stored in quests, events and configuration.
#pragma once

namespace ember {

enum class RewardType {
  Sling,
  Zivaver,
  Glove,
  Coin,
  Heart,
  HeartInf,
  CrossWithBombPrebooster,
  RiddlePrebooster,
  TwoAirplanes,
  CrossWithBombPreboosterInf,
  RiddlePreboosterInf,
  TwoAirplanesInf,
  Stars,
  BombPrebooster,
  RocketPrebooster,
};

}  // namespace ember

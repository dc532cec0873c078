/// What a sector of the wheel of fortune gives.
#pragma once

namespace ember {

enum class TypeOfWheelReward {
  Coins,
  RocketBomb,
  Butterfly,
  ButterflyRockets,
  Slingshot,
  Zivaver,
  Glove,
  Jackpot,
  InfLives,
  InfRocketBomb,
  InfButterfly,
  InfButterflyRockets,
};

}  // namespace ember

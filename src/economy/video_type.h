/// The reward that a watched video pays.
#pragma once

namespace ember {

enum class VideoType {
  GetBooster,
  Life,
  Moves,
  FreeSpin,
  OfferReward,
  DailyDouble,
  LevelRewardDouble,
  QuestAds,
  AdvancePerLevel,
  OneMoreMove,
};

}  // namespace ember

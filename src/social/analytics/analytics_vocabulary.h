/// The values that analytics events carry. The service knows them by number, so none may change.
#pragma once

namespace ember {

enum class LoadingParametrs {
  Splash = 1,
  WhiteScreen,
  ProgressBarStart,
  ProgressBarEnd,
  MetaLoading,
  MetaEndLoading,
  MetaWasLoaded,
};

enum class Match3LoadingParametrs {
  OnPlayClick = 1,
  OnPlayClickFromPopup,
  StartLoading,
  ShowGoals,
  OnLoading,
  FirstClick,
};

enum class ADType {
  double_victory_reward,
  double_daily_bonus,
  get_life,
  wheel_double_reward,
  get_free_booster,
  quest_screen,
  level_advance,
  one_more_move,
};

/// Pre-level booster 1 is the cross with the bomb, 2 the riddle and 3 the two airplanes. X3 is the purchase of several.
enum class BankOpenType {
  TopPanelClick = 1,
  RightPanelClick,
  PreBooster1X1,
  PreBooster1X3,
  PreBooster2X1,
  PreBooster2X3,
  PreBooster3X1,
  PreBooster3X3,
  SlingX1,
  SlingX3,
  ZivaverX1,
  ZivaverX3,
  GloveX1,
  GloveX3,
  Extra5Moves,
};

enum class PreBoosterBuySource { Main = 1, NotEnoughStars, Match3Restart };

enum class PreBoosterBuyType {
  PreBooster1X1 = 1,
  PreBooster2X1,
  PreBooster3X1,
  PreBooster1X3,
  PreBooster2X3,
  PreBooster3X3,
};

enum class LivesOpenSource { Main = 1, Fail };

/// Goes by name.
enum class LivesAction { ad_watched = 1, get_hearts, send_hearts, buy_5hearts };

}  // namespace ember

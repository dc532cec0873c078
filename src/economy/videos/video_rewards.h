/// What a watched rewarded video pays, for the purposes that the town and the puzzle pay alike. The systems that hear
/// of a watched video pick from these by its `VideoType`.
#pragma once

#include <optional>
#include <string>

#include "economy/reward_type.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace ember {

class BasePopup;
class Contexts;
class RewardWindow;

class VideoRewards final {
 public:
  /// Where the reward windows say that their rewards come from.
  static constexpr const char* kSource = "rewarded_video";
  static constexpr const char* kLastVideoKey = "free_coins_task_last";
  static constexpr const char* kWatchTimesKey = "watch_times";
  /// The boosters that a video lends: a draw below this picks one.
  static constexpr int kBoosterKinds = 3;

  /// One of the three in-level boosters, by a draw of 0, 1 or 2.
  static RewardType BoosterOfDraw(int draw);
  /// Opens the single reward window with one booster that is lent for the next level, and returns it.
  static Ref<RewardWindow> OpenBoosterWindow(Contexts& contexts, RewardType booster);
  /// One more life, above the maximum too.
  static void GrantLife(Contexts& contexts);
  static void RaiseFreeSpin();
  static void RaiseDailyDouble();
  /// Opens the video quest's reward window with its coins, and counts the video for the quest.
  static void OpenQuestReward(Contexts& contexts);
  /// The next level's advance is doubled, on the pre-level popup if it is there.
  static void MarkLevelAdvance(Contexts& contexts);
  /// The next level gets one more move, on the pre-level popup if it is there.
  static void MarkOneMoreMove(Contexts& contexts);

  /// The view of a popup of that class that exists now; none is built.
  template <class T>
  static Ref<T> Existing(Contexts& contexts) {
    return ExistingPopup(contexts, TypeName<T>()).template As<T>();
  }
  static Ref<BasePopup> ExistingPopup(Contexts& contexts, std::string_view type);

  /// The minutes of the game clock since 1970, as stored for the video quest.
  static std::string MinutesText(double minutes);
};

}  // namespace ember

/// The bonuses that were earned by watching a video before a level. They are saved, and hold until a level starts.
#pragma once

namespace ember {

class Match3SyncHelper final {
 public:
  /// The level's reward is doubled.
  static void SetLevelX2AdWatched(bool isWatched);
  static bool IsLevelX2AdWatched();

  /// The level has one more move.
  static void SetOneMoreAdWatched(bool isWatched);
  static bool IsOneMoreAdWatched();
};

}  // namespace ember

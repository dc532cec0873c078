/// Pays a watched rewarded video inside a level. It pays as the town does, and also what only a level can pay: three
/// more moves after a loss, and the doubled coins of a win. Its booster draw comes from the puzzle's generator, so that
/// a replay draws the same.
#pragma once

#include "economy/videos/video_watched_system_base.h"
#include "engine/core/ref.h"

namespace ember {

class RunTimeData;

namespace match3 {

class VideoWatchedSystem final : public VideoWatchedSystemBase {
 public:
  static constexpr int AdditionalMovesAmount = 3;

  /// `hub` is the puzzle scene's; without one the purposes of a level pay nothing.
  VideoWatchedSystem(Contexts& contexts, Ref<RunTimeData> hub);

 private:
  void PayOwn(VideoType type) override;

  void GrantBooster();
  void GrantLife();
  void AddMoves();
  void DoubleLevelCoins();

  Ref<RunTimeData> _runTimeData;
};

}  // namespace match3
}  // namespace ember

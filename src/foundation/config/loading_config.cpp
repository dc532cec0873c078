/*
 * Picks a loading picture from the present level's pool or from a mix of common and already
 * watched ones. The choice rests on the saved level, which `UpdateSaveInfo` moves on, and on the
 * indices last drawn.
 */
#include "foundation/config/loading_config.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/random.h"
#include "engine/core/run_local.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

// Common and level draws are remembered apart, since their indices refer to different pools.
RunLocal<int> lastCommonValue;
RunLocal<int> lastLevelValue;

}  // namespace

void LoadingLevelInfo::Describe(Fields& fields) {
  fields("Level", Level);
  fields("Pool", Pool);
}

SpriteRef LoadingConfig::GetSprite(bool loadScene) const {
  const std::vector<LoadingLevelInfo>& levels = GetInstance().LevelPool;
  const int level = Contexts::Match3Level();
  const int watched = GetLastWatchedLevel();

  const auto own = std::ranges::find(levels, level, &LoadingLevelInfo::Level);
  // Holds until `UpdateSaveInfo` saves this level, so call that after the picture is chosen. A
  // listed level with an empty pool gives an empty sprite, not a common one.
  if (loadScene && watched != level && own != levels.end()) return GetRandomSprite(own->Pool, *lastLevelValue);

  // A copy, because the watched levels' pictures are appended to it.
  std::vector<SpriteRef> candidates = GetInstance().CommonPool;
  for (const LoadingLevelInfo& info : levels) {
    // With 12 saved, the pools of levels 5 and 12 join in and that of level 20 stays out.
    if (info.Level <= watched) candidates.insert(candidates.end(), info.Pool.begin(), info.Pool.end());
  }
  return GetRandomSprite(candidates, *lastCommonValue);
}

int LoadingConfig::GetLastWatchedLevel() { return Contexts::sharedInstance().playerData.GetIntValue(SaveKey); }

void LoadingConfig::UpdateSaveInfo() {
  Contexts::sharedInstance().playerData.SetIntValue(SaveKey, Contexts::Match3Level());
}

SpriteRef LoadingConfig::GetRandomSprite(const std::vector<SpriteRef>& pool, int& lastValue) {
  // Leaves before a draw from an empty range, and `lastValue` stays as it was.
  if (pool.empty()) return {};
  const int index = GetRandomValue(static_cast<int>(pool.size()), lastValue);
  return pool[index < std::ssize(pool) ? index : 0];
}

int LoadingConfig::GetRandomValue(int count, int& lastValue) {
  const int drawn = Random().Range(0, count - 1);
  lastValue = drawn == lastValue ? drawn + 1 : drawn;
  return lastValue;
}

void LoadingConfig::Describe(Fields& fields) {
  fields("CommonPool", CommonPool);
  fields("LevelPool", LevelPool);
}

}  // namespace ember

/// The pictures of the loading screen. A level's own hints are shown on the first way into it, and join the common ones
/// afterwards.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

struct LoadingLevelInfo {
  int Level = 0;
  std::vector<SpriteRef> Pool;

  int GetLevel() const { return Level; }
  const std::vector<SpriteRef>& GetPool() const { return Pool; }
  void Describe(Fields& fields);
};

class LoadingConfig final : public BundleAssetWrapper<LoadingConfig> {
 public:
  /// The player's value that holds the last level whose hint was shown.
  static constexpr const char* SaveKey = "loading_watched_hint_level";

  std::vector<SpriteRef> CommonPool;
  std::vector<LoadingLevelInfo> LevelPool;

  /// `loadScene` says that a level is about to be played. Empty when there is no picture.
  SpriteRef GetSprite(bool loadScene) const;
  static int GetLastWatchedLevel();
  /// Marks the present level's hint as seen.
  static void UpdateSaveInfo();

  /// These never give `lastValue` again if there is a choice, and leave their own draw in it.
  static SpriteRef GetRandomSprite(const std::vector<SpriteRef>& pool, int& lastValue);
  static int GetRandomValue(int count, int& lastValue);

  BundleTypes GetBundleAssetType() const override { return BundleTypes::BALANCE_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember

/// The coins a level pays when it is won. When the bonus begins the pool gets its base reward (more on hard levels,
/// twice that after a double-reward advert); each bomb that goes off in the bonus then adds a coin, which flies from
/// its cell to the counter before it counts.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/audio/sound_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ASlotContent;
class Node;
class UiText;

class CoinsAssistant final : public Match3Root {
 public:
  static constexpr int BaseSimpleCoinsReward = 15;
  static constexpr int BaseHardCoinsReward = 30;

  bool BaseRewardSet() const { return _baseRewardSet; }
  void SetBaseRewardToPool();
  /// With a content, the coins fly from its cell and count when they arrive.
  void AddCoinsToPool(int value, ASlotContent* content);
  void SpawnCoinInSlot(ASlotContent& content, int changeValue);
  void CoinsValueChanged();

  /// Coins won in this level so far.
  int CoinsRewardPool = 0;
  Ref<Node> CoinsCount;
  Ref<Node> RootTargetsObject;
  TemplateRef<> collectionEffect;
  SoundRef spawnCoinSound;
  SoundRef reachCoinSound;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  int Doubled(int value) const;
  /// A coin has reached the counter.
  void ReachCoin(int changeValue);

  Ref<UiText> _coinsText;
  bool _baseRewardSet = false;
};

}  // namespace ember

/*
 * Keeps the running sum of a level's coins and shows it on the counter. Amounts are doubled on
 * entry, then either added at once or carried by a flying effect whose arrival adds them, so the
 * pool lags behind while coins are in the air. Both ways end in CoinsValueChanged, which writes
 * the pool into the text found in OnCreate. SetBaseRewardToPool overwrites the pool instead of
 * adding to it, so it has to run before other coins come in.
 */
#include "puzzle/board/session/coins_assistant.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/coins_counter.h"

namespace ember {
namespace {

/// The template that a flying coin carries: the coin content's.
constexpr const char* kCoinTemplate = "ACoin";

}  // namespace

void CoinsAssistant::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("CoinsCount", CoinsCount);
  fields("RootTargetsObject", RootTargetsObject);
  fields("collectionEffect", collectionEffect);
  fields("spawnCoinSound", spawnCoinSound);
  fields("reachCoinSound", reachCoinSound);
}

void CoinsAssistant::OnCreate() {
  // The hub is stored with the scene, so the base's lookup is not needed.
  if (CoinsCount) _coinsText = CoinsCount->GetInChildren<UiText>(Among::All);
}

int CoinsAssistant::Doubled(int value) const {
  const SessionInfo* session = Current();
  return session && session->Rule().IsDoubleReward ? value * 2 : value;
}

void CoinsAssistant::SetBaseRewardToPool() {
  const bool isHard = Current() && Current()->Design().IsHard;
  // A hard level with a double reward starts at 30 * 2 = 60, a simple one without it at 15.
  CoinsRewardPool = Doubled(isHard ? BaseHardCoinsReward : BaseSimpleCoinsReward);
  CoinsValueChanged();
  if (CoinsCount) CoinsCount->SetActive(true);
  if (RootTargetsObject) RootTargetsObject->SetActive(false);
  _baseRewardSet = true;
}

void CoinsAssistant::AddCoinsToPool(int value, ASlotContent* content) {
  // The one place where added coins are doubled: SpawnCoinInSlot and ReachCoin take their amount
  // as final.
  value = Doubled(value);
  if (content) {
    SpawnCoinInSlot(*content, value);
    return;
  }
  CoinsRewardPool += value;
  CoinsValueChanged();
}

void CoinsAssistant::SpawnCoinInSlot(ASlotContent& content, int changeValue) {
  auto* effect = collectionEffect ? Content().Emit<CollectionEffect>(&collectionEffect.Root()) : nullptr;
  AudioAssistant::PlayOnce(spawnCoinSound);
  // Without an effect nothing would ever arrive, so the coins are counted at once.
  if (!effect) return ReachCoin(changeValue);

  Node& node = effect->GetNode();
  node.SetParent(FieldAssistant().SceneFolder.Get(), Keep::LocalPlace);
  Utils::Reset(node);
  node.SetPosition(content.GetNode().Position());
  effect->SetItem(Content().GetPrefab<ASlotContent>(kCoinTemplate), ItemColor::Unknown);
  if (UiImage* icon = CoinsCount ? CoinsCount->GetInChildren<UiImage>(Among::All) : nullptr) {
    effect->SetTarget(icon->GetNode());
  }
  const Ref<CoinsAssistant> self = this;
  // Set before Play, so that the arrival finds its handler. The amount is copied into the handler,
  // and the Ref is tested because the assistant may be gone by then.
  effect->onReach = [self, changeValue] {
    if (self) self->ReachCoin(changeValue);
  };
  effect->Play();
}

void CoinsAssistant::ReachCoin(int changeValue) {
  CoinsRewardPool += changeValue;
  CoinsValueChanged();
  if (CoinsCounter* counter = CoinsCount ? CoinsCount->Get<CoinsCounter>() : nullptr) counter->PlayBounceEffect();
  AudioAssistant::PlayOnce(reachCoinSound);
}

void CoinsAssistant::CoinsValueChanged() {
  if (_coinsText) _coinsText->text = std::to_string(CoinsRewardPool);
}

}  // namespace ember

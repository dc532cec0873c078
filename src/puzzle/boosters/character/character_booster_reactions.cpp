#include "puzzle/boosters/character/character_booster_reactions.h"

#include <algorithm>
#include <memory>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/one_butterfly_behaviour.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/mixes/a_chip_mix.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr const char* kHorizontalBomb = "HorizontalBomb";
constexpr const char* kSimpleBomb = "SimpleBomb";
constexpr const char* kRiddleBomb = "RiddleBomb";
constexpr const char* kAirplane = "Airplane";
constexpr const char* kButterfly = "OneButterfly";

bool IsAbout(const Ref<Node>& node) { return node && node->IsActive(); }

/// The rule's mix of two chips, as a pooled instance; none when the rule has no such row.
AChipMix* EmitMix(Match3Root& root, const std::string& first, const std::string& second) {
  const auto* rule = dynamic_cast<const MatchThreeSwapRule*>(&root.Current()->Rule());
  const BombMix* row = rule ? rule->GetBombMix(first, second) : nullptr;
  return row ? root.Content().Emit<AChipMix>(row->Mix) : nullptr;
}

/// A bomb that stands uncovered in the cell goes off rather than being replaced by the character's: true when it has
/// been set going, or was going already, so that the cell is to clear before the character's bomb is put there.
bool SetOffBombInTheWay(Slot& cell) {
  AChip* chip = cell.Chip();
  if (!chip || !dynamic_cast<IBomb*>(cell.CurrentContent())) return false;
  const auto isGoing = [chip] { return chip->IsDestroying() || chip->CurrentDestroyStage != nullptr; };
  if (!isGoing()) chip->Hit(HitReason::Explosion, false);
  return isGoing();
}

}  // namespace

// Flying and placing a bomb.

template <class BoosterClass>
Routine FlyAndPlaceReaction<BoosterClass>::Action() {
  Slot* target = this->GetTargetSlot();
  if (!target) co_return;
  const Ref<Slot> cell = target;
  target->IsSelectedAsSmartTarget = true;
  CumulitiveBooster& booster = this->Booster();
  booster.Reset();

  // Filled on arrival, which may come after this routine has been stopped.
  const auto reference = std::make_shared<Ref<Node>>();
  // When a bomb already in the cell went off first: the character's bomb, held until that one has left the cell.
  struct Held {
    Ref<ASlotContent> bomb;
    Ref<AChip> inTheWay;
  };
  const auto held = std::make_shared<Held>();
  const auto place = [this, cell](ASlotContent& bomb) {
    if (cell) {
      this->CorrectlyPlaceBooster(*cell, bomb);
      cell->IsSelectedAsSmartTarget = false;
    }
    bomb.Kill();
  };
  // Named, not a temporary of the co_await, which the compiler would destroy twice.
  const CumulitiveBoosterReaction::FlyBoosterAction onArrival = [this, cell, reference, held, place] {
    ASlotContent* bomb = EmitBomb();
    if (!bomb || !cell) return;
    // The reference is put away below as a bomb that leaves the board: the board counts it in first, as it counts each
    // bomb placed on it, or its count of bombs of this kind would come out one short.
    this->Match3Root->FieldAssistant().RegisterForLimiters(*bomb);
    *reference = &bomb->GetNode();
    if (Node* object = this->Booster().BoosterObject.Get()) bomb->GetNode().SetPosition(object->Position());
    AChip* standing = cell->Chip();
    if (SetOffBombInTheWay(*cell)) {
      *held = {bomb, standing};
      return;
    }
    place(*bomb);
  };
  co_await this->FlyBooster(target->GetNode().Position(), onArrival);
  if (ASlotContent* bomb = held->bomb.Get()) {
    const Ref<AChip> going = held->inTheWay;
    co_await WaitUntil([cell, going] { return !cell || !going || cell->Chip() != going.Get(); });
    place(*bomb);
  }
  if (WaitsForBomb()) {
    while (IsAbout(*reference)) co_await NextFrame{};
  }
}

ASlotContent* MarlaBoosterReaction::EmitBomb() {
  const bool vertical = M3Random::Range(0, 2) == 1;
  ember::Content& content = Match3Root->Content();
  return vertical ? static_cast<ASlotContent*>(content.Emit<VerticalBomb>())
                  : static_cast<ASlotContent*>(content.Emit<HorizontalBomb>());
}

ASlotContent* DorrinBoosterReaction::EmitBomb() { return Match3Root->Content().Emit<SimpleBomb>(); }

ASlotContent* OsricReaction::EmitBomb() { return Match3Root->Content().Emit<DiagonalCrossBomb>(); }

template class FlyAndPlaceReaction<MarlaBooster>;
template class FlyAndPlaceReaction<DorrinBooster>;
template class FlyAndPlaceReaction<OsricBooster>;

// Flying and mixing.

Routine DuvirirReaction::Action() {
  Slot* target = GetTargetSlot();
  if (!target) co_return;
  const Ref<Slot> cell = target;
  Booster().Reset();

  const auto mixNode = std::make_shared<Ref<Node>>();
  const FlyBoosterAction onArrival = [this, cell, mixNode] {
    if (!cell) return;
    cell->IsSelectedAsSmartTarget = false;
    AChipMix* mix = EmitMix(*Match3Root, kHorizontalBomb, kSimpleBomb);
    if (!mix) {
      if (auto* bomb = Match3Root->Content().GetPrefab<ASlotContent>(kHorizontalBomb))
        CorrectlyPlaceBooster(*cell, *bomb);
      return;
    }
    *mixNode = &mix->GetNode();
    mix->GetNode().SetPosition(cell->GetNode().Position());
    mix->Prepare(cell->Position);
    mix->Activate();
  };
  co_await FlyBooster(target->GetNode().Position(), onArrival);
  while (IsAbout(*mixNode)) co_await NextFrame{};
}

Routine VorireReaction::Action() {
  Slot* target = GetTargetSlot();
  if (!target) co_return;
  const Ref<Slot> cell = target;
  Booster().Reset();

  const auto mixNode = std::make_shared<Ref<Node>>();
  const FlyBoosterAction onArrival = [this, cell, mixNode] {
    if (!cell) return;
    ember::Content& content = Match3Root->Content();
    auto* riddle = content.GetPrefab(kRiddleBomb) ? content.Emit<AChip>(kRiddleBomb) : nullptr;
    cell->IsSelectedAsSmartTarget = false;
    if (!riddle) return;
    // The colour bomb is put away as one that went off on the board, by the mix or once its copy has been placed: the
    // board counts it in first, as it counts each bomb placed on it, so that its count of colour bombs comes out right.
    Match3Root->FieldAssistant().RegisterForLimiters(*riddle);
    AChipMix* mix = EmitMix(*Match3Root, kRiddleBomb, kRiddleBomb);
    if (!mix) {
      CorrectlyPlaceBooster(*cell, *riddle);
      riddle->Kill();
      return;
    }
    *mixNode = &mix->GetNode();
    mix->GetNode().SetPosition(cell->GetNode().Position());
    if (AChip* chip = cell->Chip()) {
      mix->Prepare(riddle, chip);
    } else {
      riddle->SetSlot(cell.Get());
      mix->Prepare(riddle, nullptr);
    }
    mix->Activate();
  };
  co_await FlyBooster(target->GetNode().Position(), onArrival);
  while (IsAbout(*mixNode)) co_await NextFrame{};
}

// The cat's butterflies.

Routine TibbsBoosterReaction::Action() {
  auto& booster = static_cast<TibbsBooster&>(Booster());
  booster.Reset();
  Node* object = booster.BoosterObject.Get();
  const Vec3 hand = object ? object->Position() : Vec3(0, 0, 0);
  Ref<Node> startEffect;
  if (booster.BusterDecorationDesc.StartEffect) {
    startEffect = &Match3Root->Content().CreateNewCopy(booster.BusterDecorationDesc.StartEffect.Root());
    startEffect->SetParent(Match3Root->FieldAssistant().SceneFolder.Get(), Keep::LocalPlace);
    startEffect->SetPosition(hand);
    startEffect->SetActive(true);
    if (auto* particles = startEffect->Get<ParticleEmitter>()) particles->Play();
  }

  const ItemColor color = Match3Root->FieldAssistant().GetRandomColorFromChipsOnTheField();
  std::vector<SimpleChip*> chips = Match3Root->SlotManager().GetColoredChips<SimpleChip>(color);
  M3Random::Shuffle(chips);
  std::vector<Ref<AChip>> targets(chips.begin(), chips.end());
  _animated->clear();

  co_await Match3Root::WaitForSecondsAsFixedFrames(kStartDelay);
  booster.HideBoosterObject();

  for (int index = 0; index < booster.DestroyCount && index < static_cast<int>(targets.size()); ++index) {
    AChip* chip = targets[index].Get();
    if (!chip || !chip->GetSlot() || !chip->GetSlot()->IsActiveSlot) continue;
    SendButterfly(*chip, hand, color);
    co_await Match3Root::WaitForSecondsAsFixedFrames(DelayBetweenLines);
  }
  while (std::ranges::any_of(*_animated, [](const Ref<Node>& node) { return IsAbout(node); })) co_await NextFrame{};
  _animated->clear();
  co_await Match3Root::WaitForSecondsAsFixedFrames(WaitTimeAfterAllCreated);
  if (startEffect) startEffect->Destroy();
}

void TibbsBoosterReaction::SendButterfly(AChip& chip, Vec3 from, ItemColor color) {
  auto* butterfly = Match3Root->Content().GetItem<OneButterflyBehaviour>(kButterfly);
  if (!butterfly) return;
  Node& node = butterfly->GetNode();
  node.SetActive(true);
  node.SetPosition(from);
  butterfly->CreateButterfly(chip.GetNode(), color);
  _animated->emplace_back(&node);
  const Ref<AChip> target = &chip;
  const Ref<OneButterflyBehaviour> flying = butterfly;
  Tweens::Move(node, chip.GetNode().Position(), PerSecond{FlySpeed})
      .WhenDone(butterfly, [animated = _animated, target, flying] {
        // What went meanwhile is not hit again.
        if (target && target->GetSlot()) target->GetSlot()->Hit(HitReason::Riddle, false);
        if (!flying) return;
        // A pooled butterfly may fly again for a later chip: only this flight leaves the list.
        const auto landed = std::ranges::find(*animated, Ref<Node>(&flying->GetNode()));
        if (landed != animated->end()) animated->erase(landed);
        for (ParticleEmitter* particles : flying->GetNode().GetAllInChildren<ParticleEmitter>(Among::All)) {
          particles->Stop();
          particles->Clear();
        }
        flying->Kill();
      });
}

// The airplanes.

Routine FinnBoosterReaction::Action() {
  auto& booster = static_cast<FinnBooster&>(Booster());
  booster.Reset();
  booster.HideBoosterObject();
  ember::Content& content = Match3Root->Content();
  if (!content.GetPrefab(kAirplane)) co_return;

  const Vec3 hand = booster.BoosterObject ? booster.BoosterObject->Position() : Vec3(0, 0, 0);
  std::vector<Ref<Node>> airplanes;
  for (int i = 0; i < booster.AirplanesCount; ++i) {
    auto* airplane = content.Emit<ASlotContent>(kAirplane);
    if (!airplane) break;
    Match3Root->FieldAssistant().RegisterForLimiters(*airplane);
    airplane->GetNode().SetPosition(hand);
    airplane->Hit(HitReason::Reaction, false);
    airplanes.emplace_back(&airplane->GetNode());
  }
  bool anyActive = true;
  while (anyActive) {
    anyActive = std::ranges::any_of(airplanes, [](const Ref<Node>& node) { return IsAbout(node); });
    co_await NextFrame{};
  }
}

}  // namespace ember

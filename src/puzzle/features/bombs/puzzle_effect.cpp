/*
 * Runs one of two timed effects and tells through a flag when it is over. StartSpawn starts Spawn,
 * which waits briefly and then either sends butterflies to TargetPoints or lets a wave hit
 * TargetSlots; the caller fills these lists first and polls IsActive. EffectsOnReach runs parallel
 * to TargetPoints, so both must keep the same order. An arriving butterfly leaves _animated, and
 * the flight is over once that list is empty.
 */
#include "puzzle/features/bombs/puzzle_effect.h"

#include <algorithm>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/one_butterfly_behaviour.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr float kHalf = 0.5f;

bool HasColor(const ASlotContent& content, ItemColor color) {
  const IColored* colored = content.Colored();
  return colored && colored->Color() == color;
}

}  // namespace

void PuzzleEffect::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("destroyAllField", destroyAllField);
  fields("DelayForAllDestroy", DelayForAllDestroy);
  fields("_deslayBeaforeBeamDisable", _deslayBeaforeBeamDisable);
  fields("DelayBetweenLines", DelayBetweenLines);
  fields("WaitTimeAfterAllCreated", WaitTimeAfterAllCreated);
  fields("FlySpeed", FlySpeed);
  fields("Root", Root);
}

void PuzzleEffect::GetTargets(std::vector<Ref<ASlotContent>>& targets, ItemColor color, const RiddleBomb& riddleBomb) {
  targets.clear();
  const std::string& bombName = riddleBomb.GetNode().name;
  for (const auto& [position, slot] : riddleBomb.SlotManager().AllActive) {
    AChip* chip = slot->Chip();
    // The mark is the node name of the bomb that aims, so a chip marked with a different name can
    // still be picked.
    if (!chip || !HasColor(*chip, color) || chip->GetTargetedBy() == bombName) continue;
    targets.emplace_back(chip);
    if (riddleBomb.MaxTarget - 1 <= 0) return;
  }
}

ASlotContent* PuzzleEffect::EmitNewChip(Slot& slot, const AChip& newChipReference, ItemColor color) {
  ASlotContent* top = slot.CurrentContent();
  // Both casts also fail on null, so an empty cell takes the hit like a covered one. Callers must
  // expect null from here.
  if (!dynamic_cast<AChip*>(top) || !dynamic_cast<IDefaultSlotContent*>(top)) {
    slot.HitAndScore(HitReason::Riddle, false);
    return nullptr;
  }
  ASlotContent* reference = const_cast<AChip*>(&newChipReference);
  if (dynamic_cast<const CrossBomb*>(&newChipReference)) {
    // A line bomb's copies run one way or the other, at random.
    const bool isHorizontal = M3Random::Value() > kHalf;
    ASlotContent* oneWay =
        isHorizontal
            ? static_cast<ASlotContent*>(
                  Content().GetPrefab<HorizontalBomb>(std::function<bool(const HorizontalBomb&)>{}))
            : static_cast<ASlotContent*>(Content().GetPrefab<VerticalBomb>(std::function<bool(const VerticalBomb&)>{}));
    // Without a prefab for the chosen way, the template that was passed in is copied as it is.
    if (oneWay) reference = oneWay;
  }
  return FieldAssistant().Add(reference, &slot, color, true);
}

void PuzzleEffect::StartSpawn(ItemColor itemColor, EffectMode mode, Slot* invokeSlot) {
  StartRoutine(Spawn(itemColor, mode, invokeSlot));
}

Routine PuzzleEffect::KillTargets(ItemColor color, Ref<PuzzleEffect> puzzleEffect, std::vector<Ref<Slot>> targets,
                                  Ref<Slot> invokeSlot) {
  if (!puzzleEffect) co_return;
  puzzleEffect->TargetSlots = std::move(targets);
  puzzleEffect->StartSpawn(color, EffectMode::All, invokeSlot.Get());
  // The wait also ends when the effect itself has gone, so a wave that is killed half-way does not
  // hold up its caller.
  co_await WaitUntil([puzzleEffect] { return !puzzleEffect || !puzzleEffect->IsActive(); });
}

void PuzzleEffect::DestroyAllField() {
  ParticleEmitter* flash = destroyAllField.Get();
  if (!flash) return;
  flash->GetNode().SetActive(true);
  if (Node* folder = FieldAssistant().SceneFolder.Get()) flash->GetNode().SetParent(folder);
  flash->Play();
}

Routine PuzzleEffect::Spawn(ItemColor itemColor, EffectMode mode, Ref<Slot> invokeSlot) {
  _isActive = true;
  DestroyRootChildren();
  if (mode == EffectMode::All) DestroyAllField();
  _animated.clear();
  // With the default values a wave holds back for 0.15 s, after its flash has started, and the
  // butterflies for only 0.01 s.
  co_await WaitForSecondsAsFixedFrames(mode == EffectMode::All ? DelayForAllDestroy : DelayBetweenLines);
  if (mode == EffectMode::Targets) {
    co_await FlyToTargets(itemColor);
  } else {
    co_await WaveFrom(invokeSlot);
  }
  DestroyRootChildren();
  _isActive = false;
}

Routine PuzzleEffect::FlyToTargets(ItemColor itemColor) {
  for (std::size_t i = 0; i < TargetPoints.size(); ++i) {
    ASlotContent* target = TargetPoints[i].Get();
    // A target that is gone or inactive gets no butterfly, and its entry in EffectsOnReach does
    // not run. The index still counts it, which keeps the later entries in line.
    if (!target || !target->IsActiveContent()) continue;
    LaunchButterfly(i, *target, itemColor);
  }
  co_await WaitUntil([this] {
    // Arrival takes a butterfly off the list, but one that dies on the way never arrives. Dropping
    // the dead ones here keeps the wait from lasting forever.
    std::erase_if(_animated, [](const Ref<Node>& flying) { return !flying; });
    return _animated.empty();
  });
  co_await WaitForSecondsAsFixedFrames(WaitTimeAfterAllCreated);
}

void PuzzleEffect::LaunchButterfly(std::size_t index, ASlotContent& target, ItemColor itemColor) {
  auto* butterfly = Content().GetItem<OneButterflyBehaviour>(kButterflyItem);
  if (!butterfly) return;
  Node& node = butterfly->GetNode();
  node.SetActive(true);
  node.SetPosition(Root ? Root->Position() : GetNode().Position());
  butterfly->CreateButterfly(target.GetNode(), itemColor);
  _animated.emplace_back(node);
  Ref<PuzzleEffect> self(this);
  Ref<OneButterflyBehaviour> flying(butterfly);
  const float linger = _deslayBeaforeBeamDisable;
  // The end point is fixed at launch. At the default speed of 8, a target 4 units away is reached
  // after 0.5 s, so near targets have their part done before far ones.
  Tweens::Move(node, target.GetNode().Position(), PerSecond{FlySpeed})
      .WhenDone(butterfly, [self, flying, index, linger] {
        if (self && index < self->EffectsOnReach.size() && self->EffectsOnReach[index]) {
          // Moved out of the list before the call, so that the entry is already empty while it
          // runs and cannot run twice.
          std::function<void()> reach = std::exchange(self->EffectsOnReach[index], nullptr);
          reach();
        }
        // Off the list on landing, not when it is killed: the burst can end while the glow still
        // lingers. That is why the delay was copied, and why the rest needs only the butterfly.
        if (self) std::erase_if(self->_animated, [&](const Ref<Node>& each) { return each == &flying->GetNode(); });
        if (flying) flying->Land();
        Tweens::After(flying.Get(), linger, [flying] {
          if (!flying) return;
          if (ParticleEmitter* system = flying->butterflySystem.Get()) {
            system->Stop();
            system->Clear();
          }
          flying->Kill();
        }).Unscaled();
      });
}

Routine PuzzleEffect::WaveFrom(Ref<Slot> invokeSlot) {
  DestroyRootChildren();
  Project::Slots attacked;
  Slot* origin = invokeSlot.Get();
  if (origin) {
    attacked.push_back(origin);
    // The birth date is overwritten before the hit, so the content no longer carries the match
    // step it was born in.
    if (ASlotContent* top = origin->CurrentContent()) top->BirthDate = -1;
    origin->HitAndScore(HitReason::Explosion, false);
  }
  // Without an origin the rings are counted from cell (0, 0), and each cell is paired with itself
  // in the event below.
  const Vec2i center = origin ? origin->Position : Vec2i(0, 0);
  // A cell at distance 3 is hit after three waits, about 0.24 s. All ten rings take their wait
  // even when empty, about 0.8 s together, and a cell farther away than 9 is not hit.
  for (int ring = 0; ring <= kLastRing; ++ring) {
    for (const Ref<Slot>& target : TargetSlots) {
      Slot* cell = target.Get();
      if (!cell || Utils::EightSideDistanceTo(center, cell->Position) != ring) continue;
      attacked.push_back(cell);
      const Project::Slots pair{origin ? origin : cell, cell};
      Project::BeforeExplosion->Raise(nullptr, pair, center);
      ASlotContent* top = cell->CurrentContent();
      if (top && top->CanReceiveDamage()) top->BirthDate = -1;
      cell->HitAndScore(HitReason::Explosion, false);
    }
    co_await WaitForSecondsAsFixedFrames(kRingDelay);
  }
  // Raised once, after the last ring, with the origin first and the other cells in the order they
  // were hit.
  Project::OnAttackedSlots->Raise(attacked);
}

void PuzzleEffect::DestroyRootChildren() {
  if (!Root) return;
  for (Node* child : Root->Children()) child->Destroy();
}

void PuzzleEffect::OnKill() {
  ALiveContent::OnKill();
  EffectsOnReach.clear();
  TargetPoints.clear();
  TargetSlots.clear();
  _isActive = false;
  // DestroyAllField may have moved the flash to the scene folder, where destroying this node would
  // not take it along.
  if (ParticleEmitter* flash = destroyAllField.Get()) flash->GetNode().Destroy();
  GetNode().Destroy();
}

}  // namespace ember

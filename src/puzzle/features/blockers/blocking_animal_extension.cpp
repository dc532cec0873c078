/*
 * Setup reads and clamps the level's four numbers, hands them to each animal block found on the
 * board and subscribes OnNewMove to the event raised before the next move is awaited. From then on
 * each raise advances the animals' own turn counters and lets those that are due act. The lock
 * count is taken afresh once per raise, then passed from one acting animal to the next. OnKill
 * ends the subscription.
 */
#include "puzzle/features/blockers/blocking_animal_extension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/blocking_animal_block.h"
#include "puzzle/features/blockers/lock_block.h"

namespace ember {
namespace {

constexpr int kMostLockLayers = 3;

/// The named integer of the record, or `fallback`; clamped into [low, high] with a warning.
int ReadClamped(LevelExtensionInfo& info, std::string_view name, int fallback, int low, int high) {
  const LevelParameter* parameter = info.Parameter(name, false);
  const int value = parameter ? parameter->Int() : fallback;
  // A LocksLevel of 5 becomes 3 and is reported; a missing one takes the fallback 1, which is in
  // range and raises no warning.
  const int clamped = std::clamp(value, low, high);
  if (clamped != value) {
    EngineLog::Warning(fmt::format("The blocking animals' {} of {} is taken as {}", name, value, clamped));
  }
  return clamped;
}

}  // namespace

void BlockingAnimalExtension::Setup(LevelExtensionInfo& info) {
  constexpr int kNoLimit = 1 << 20;
  ActivationStep = ReadClamped(info, "ActivationStep", 1, 1, kNoLimit);
  RocketsAmount = ReadClamped(info, "RocketsAmount", 1, 0, kNoLimit);
  LocksLevel = ReadClamped(info, "LocksLevel", 1, 1, kMostLockLayers);
  MaxLocksOnLevel = ReadClamped(info, "MaxLocksOnLevel", 1, 0, kNoLimit);
  _animals.clear();
  for (const auto& [position, slot] : SlotManager().All) {
    auto* animal = slot ? dynamic_cast<BlockingAnimalBlock*>(slot->Block.Get()) : nullptr;
    if (!animal) continue;
    animal->SetRocketsData(ActivationStep, RocketsAmount, LocksLevel, MaxLocksOnLevel);
    _animals.emplace_back(*animal);
  }
  // Removing first keeps a repeated Setup from subscribing twice, which would advance every
  // counter by two per move.
  Project::OnBeforeWaitingNextMove->Remove(this, &BlockingAnimalExtension::OnNewMove);
  Project::OnBeforeWaitingNextMove->Add(this, &BlockingAnimalExtension::OnNewMove);
}

int BlockingAnimalExtension::CountLocks() const {
  int locks = 0;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && dynamic_cast<const LockBlock*>(slot->Block.Get())) ++locks;
  }
  return locks;
}

void BlockingAnimalExtension::OnNewMove() {
  std::vector<BlockingAnimalBlock*> awake;
  for (const Ref<BlockingAnimalBlock>& animal : _animals) {
    BlockingAnimalBlock* live = animal.Get();
    // Animals lying in the pool or switched off are passed over, and their counters stand still.
    if (live && !live->FreeInPool && live->GetNode().IsActive() && live->IsEnabled()) awake.push_back(live);
  }
  _amountOfLocksOnField = CountLocks();
  for (BlockingAnimalBlock* animal : awake) {
    animal->turnsInIdleState += 1;
    // With a step of 3, a counter starting at 0 acts on the third call, one starting at 2 on the
    // first. The counter is not reset here.
    if (animal->turnsInIdleState < ActivationStep) continue;
    animal->SetAmountOfLocksOnField(_amountOfLocksOnField);
    animal->MakeAMove();
    // Counting the board again here would miss shards still in flight.
    _amountOfLocksOnField = animal->GetPossibleAmountOfLocksAfterRockets();
  }
}

void BlockingAnimalExtension::OnKill() {
  Project::OnBeforeWaitingNextMove->Remove(this, &BlockingAnimalExtension::OnNewMove);
  _animals.clear();
  ALevelExtension::OnKill();
}

void BlockingAnimalExtension::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("ActivationStep", ActivationStep);
  fields("RocketsAmount", RocketsAmount);
  fields("LocksLevel", LocksLevel);
  fields("MaxLocksOnLevel", MaxLocksOnLevel);
}

}  // namespace ember

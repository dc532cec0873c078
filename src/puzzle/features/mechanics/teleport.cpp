#include "puzzle/features/mechanics/teleport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

/// A chip counts as resting on the entry within this share of a cell's squared size from its centre.
constexpr float kRestShareSquared = 1.0f / 6;

/// A chip that was on its way into the cell and is still, alive, falling.
bool IsExpecting(const Slot& slot) {
  const AChip* expected = slot.ExpectedChip.Get();
  return expected && !expected->FreeInPool && expected->Falling();
}

}  // namespace

bool Teleport::IsInPlay(const Slot& slot) const {
  // While the board is built, the cells come into play one after another: the level's record knows them all.
  const SessionInfo* session = Current();
  return session ? session->Design().FindSlot(slot.Position) != nullptr : slot.IsActiveSlot;
}

void Teleport::Initialize() {
  ASlotModifier::Initialize();
  OnMovesMadeEvent->Remove(this, &Teleport::OnMovesMade);
  OnMovesMadeEvent->Add(this, &Teleport::OnMovesMade);
}

void Teleport::OnTakenFromPool() { BoardChanges::Note(); }

void Teleport::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  const LevelParameter* parameter = level_parameters::Find(info.parameters, kTargetParameter);
  target_postion = parameter ? parameter->Coordinate : Vec2i(0, 0);
  if (Node* portal = enter.Get()) _enterAngle = portal->LocalAngle();
  if (Node* portal = exit.Get()) _exitAngle = portal->LocalAngle();
  Slot* exitSlot = SlotManager().All.Get(target_postion);
  // An exit off the grid takes the teleport away. One that is no cell in play, or the entry itself, would swallow
  // chips or turn them on the spot: the level data is wrong, and the teleport goes too.
  if (!exitSlot) {
    RemoveFromBoard();
    return;
  }
  if (!parameter || exitSlot == &slot || !IsInPlay(*exitSlot)) {
    EngineLog::Warning(fmt::format("{} leads to ({}, {}), which is no other cell in play", IdOnTheField(),
                                   target_postion.x, target_postion.y));
    RemoveFromBoard();
    return;
  }
  target = exitSlot;
  slot.AddTeleport(this);
  exitSlot->AddTeleport(this);
  if (Node* portal = exit.Get()) portal->SetParent(&exitSlot->GetNode(), Keep::LocalPlace);
}

void Teleport::RemoveFromBoard() {
  if (Slot* slot = GetSlot()) slot->DetachContent(this);
  Kill();
}

bool Teleport::TryTeleportChip() {
  if (_isTeleporting) return true;
  const SessionInfo* session = Current();
  if (!session || !session->IsPlaying || session->Rule().CurrentMode() != PlayingMode::Gravity) return false;
  if (_teleportsMadeCounter > maxTeleportsDuringGravity - 1) return false;
  Slot* entry = GetSlot();
  Slot* exitSlot = target.Get();
  AChip* chip = entry ? entry->Chip() : nullptr;
  if (!exitSlot || !chip || !CanStartTransfer(*entry, *exitSlot, *chip)) return false;
  _isTeleporting = true;
  _transferred = chip;
  _transfer = Tweens::After(this, Project::Settings().ChipMainFallTime, [this] { Arrive(); });
  return true;
}

bool Teleport::CanStartTransfer(const Slot& entry, const Slot& exitSlot, AChip& chip) const {
  if (chip.Falling()) return false;
  if (exitSlot.Chip() || IsExpecting(exitSlot)) return false;
  const ABlock* block = entry.Block.Get();
  if ((block && !block->CanFall()) || entry.Cover) return false;
  if (exitSlot.IsBlockedByContent()) return false;
  if (GameTime::Now() - lastTime < Delay) return false;
  const float offset = Project::Settings().SlotOffset;
  const Vec3 away = chip.GetNode().Position() - entry.GetNode().Position();
  if (glm::dot(away, away) > offset * offset * kRestShareSquared) return false;
  return !(chip.Destroyable() && chip.IsDestroying());
}

void Teleport::Arrive() {
  Slot* entry = GetSlot();
  Slot* exitSlot = target.Get();
  AChip* chip = _transferred.Get();
  _transferred = nullptr;
  _isTeleporting = false;
  // Whatever befell the chip on the way, a chip that is no longer the entry's, or an exit filled meanwhile, ends the
  // transfer where it is.
  if (!entry || !exitSlot || !chip || chip->FreeInPool || chip->GetSlot() != entry || exitSlot->Chip()) return;
  chip->GetNode().SetPosition(exitSlot->GetNode().Position());
  exitSlot->SetChip(chip);
  chip->OnLand();
  if (ABlock* block = entry->Block.Get(); block && block->CanFall()) {
    entry->DetachContent(block);
    exitSlot->AttachContent(block);
  }
  lastTime = GameTime::Now();
  ++_teleportsMadeCounter;
}

void Teleport::OnMovesMade() { _teleportsMadeCounter = 0; }

void Teleport::TurnPortal(Node& portal, const Slot& slot) {
  for (const Side side : SideExtension::OnlyStraightSides) {
    if (std::ranges::find(slot.FallingSides, side) == slot.FallingSides.end()) continue;
    portal.SetLocalAngle(portal.LocalAngle() + AntiGravitation::AngleFor(side));
    return;
  }
}

void Teleport::RotateInGravityDirection(ember::RuntimeContentManager& contents) {
  std::vector<Teleport*> teleports;
  contents.FindAllNoAlloc(teleports);
  for (Teleport* teleport : teleports) {
    const Slot* entry = teleport->GetSlot();
    const Slot* exitSlot = teleport->target.Get();
    if (Node* portal = teleport->enter.Get(); portal && entry) TurnPortal(*portal, *entry);
    if (Node* portal = teleport->exit.Get(); portal && exitSlot) TurnPortal(*portal, *exitSlot);
  }
}

void Teleport::OnKill() {
  OnMovesMadeEvent->Remove(this, &Teleport::OnMovesMade);
  _transfer.Kill();
  _transferred = nullptr;
  _isTeleporting = false;
  _teleportsMadeCounter = 0;
  lastTime = -10;
  for (Slot* end : {GetSlot(), target.Get()}) {
    if (end && end->GetTeleport() == this) end->AddTeleport(nullptr);
  }
  target = nullptr;
  // Idle, it is no teleport of any cell that may still hold it.
  BoardChanges::Note();
  // The exit portal went with the exit cell; it comes back, as it was, for the next level that uses this teleport.
  if (Node* portal = exit.Get()) {
    portal->SetParent(&GetNode(), Keep::LocalPlace);
    portal->SetLocalPosition(Vec3(0, 0, 0));
    portal->SetLocalAngle(_exitAngle);
  }
  if (Node* portal = enter.Get()) portal->SetLocalAngle(_enterAngle);
  ASlotModifier::OnKill();
}

void Teleport::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("enter", enter);
  fields("exit", exit);
}

}  // namespace ember

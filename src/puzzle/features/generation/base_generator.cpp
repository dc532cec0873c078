/*
 * Makes new chips in a generator's cell. A chip is chosen first by the limiters, which may force
 * one, and otherwise by a draw from a probability table, repeated while a limiter vetoes the
 * result; the chosen name and colour then become content in the cell. The table is the generator's
 * own if its settings gave it one, else the board's main table. Every way of generating ends in
 * GenerationLogic, which logs a failure to make the chip and returns null.
 */
#include "puzzle/features/generation/base_generator.h"

#include <exception>
#include <string>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "foundation/log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/rules/spawn/generation_limiter.h"

namespace ember {
namespace {

/// A vetoed draw is drawn again at most this often; the last is then taken as it is.
constexpr int kVetoRedraws = 11;

/// The chip that last left the cell may still be on its way out of it: the new one takes its room only as it is made.
void ShowAfterTheOneLeaving(AChip& chip, const Slot& cell) {
  // Looks at the neighbour on the side to which the cell last let a chip fall. If the chip there
  // is still falling, it is the one that has just left.
  const Slot* next = cell[cell.LastFallingSide];
  const AChip* leaving = next ? next->Chip() : nullptr;
  if (leaving && leaving != &chip && leaving->Falling()) chip.GrowAsRoomIsMade(*leaving);
}

std::string PositionText(const Slot* slot) {
  if (!slot) return "(none)";
  const Vec2i position = slot->Position;
  return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

}  // namespace

BaseGenerator::BaseGenerator() = default;
BaseGenerator::~BaseGenerator() = default;

// Settings without the movement parameter leave the generator movable.
void BaseGenerator::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  slot.IsGenerator = true;
  const LevelParameter* canBeMoved = level_parameters::Find(info.parameters, LevelParameter::kCanBeMoved);
  CanBeMovedByTransform = canBeMoved ? canBeMoved->Bool() : true;
  ReadOwnProbability(slot, info);
}

// Without a text to read, no own table is made and the generator goes on drawing from the main
// one.
void BaseGenerator::ReadOwnProbability(Slot& slot, const SlotContent& info) {
  const LevelParameter* overrides = level_parameters::Find(info.parameters, ProbabilityRuntime::Key);
  if (!overrides || overrides->Text.empty()) return;
  // The own table draws from the level's table, which the board's main table shares.
  SessionInfo* session = Current();
  LevelDesign* design = session ? &session->Design() : nullptr;
  ProbabilityRuntime* main = FieldAssistant().MainProbabilityRuntime.get();
  // The level's design comes first; the main table's information serves only when there is no
  // session. With neither, there is nothing to draw from and no own table is made.
  LevelProbabilityInfo* table = design ? &design->LevelProbabilityInfo : main ? &main->LevelProbabilityInfo() : nullptr;
  if (!table) return;
  _ownProbabilityRuntime = std::make_unique<ProbabilityRuntime>(*table, design);
  try {
    _ownProbabilityRuntime->AddModification(std::make_shared<ProbabilityInfoModification>(
        ProbabilityInfoModification::Parse(overrides->Text, "generator " + PositionText(&slot))));
  } catch (const std::exception& error) {
    // The own table stays: it draws like the main one, from a shuffle bag of its own.
    Log::MessageErrorFormat("Can't parse value: {0} to {1} for {2}", overrides->Text, "ProbabilityInfoModification",
                            PositionText(&slot));
    Log::MessageException(error, this);
    EngineLog::Warning("A generator at " + PositionText(&slot) + " has an unreadable \"Probability\": " + error.what());
  }
}

// May be null when there is neither an own nor a main table, so callers check it.
ProbabilityRuntime* BaseGenerator::Probability() const {
  if (_ownProbabilityRuntime) return _ownProbabilityRuntime.get();
  return FieldAssistant().MainProbabilityRuntime.get();
}

// The cell must be active, empty and unblocked, and nothing may be holding gravity.
// GenerationLogic does not ask this itself, so a caller has to ask before it generates.
bool BaseGenerator::CanGenerate() const {
  const Slot* slot = GetSlot();
  if (!slot || slot->Chip() || slot->IsBlockedByContent()) return false;
  const ember::RuntimeContentManager* manager = RuntimeContentManager();
  if (manager && !manager->GravityLockers().empty()) return false;
  return slot->IsActiveSlot;
}

void BaseGenerator::Generate(bool /*giveChanceNext*/) { GenerationLogic(std::nullopt); }

AChip* BaseGenerator::GenerateInst() { return GenerationLogic(std::nullopt); }

void BaseGenerator::GenerateWithExceptions(std::span<const std::string> exceptionChips) {
  GenerationLogic(exceptionChips);
}

// Rows count from 0, so on a level of height 9 only cells with y = 8 get a generator; a deep level
// is measured by its deep height instead.
bool BaseGenerator::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) const {
  const int topRows = design.deep ? design.deepHeight : design.Height();
  return slotSettings.Position.y + 1 == topRows;
}

// The limiters are asked in their order and the first that succeeds wins. TryForce is called only
// on one that needs a spawn.
std::optional<ItemData> BaseGenerator::NeedForceGeneration() {
  for (const std::unique_ptr<GenerationLimiter>& limiter : FieldAssistant().Limiters) {
    if (limiter->NeedForceSpawn() && limiter->TryForce(*this)) return ItemData{limiter->ChipName(), limiter->Color()};
  }
  return std::nullopt;
}

// A veto needs both the name and the colour to match, so the same chip in another colour may still
// come.
bool BaseGenerator::NeedDisableSpawn(std::string_view chipName, ItemColor color) const {
  for (const std::unique_ptr<GenerationLimiter>& limiter : FieldAssistant().Limiters) {
    if (limiter->NeedPreventSpawn() && limiter->ChipName() == chipName && limiter->Color() == color) return true;
  }
  return false;
}

// No exceptions and an empty list of them are different: an empty list still goes through
// GetRandomExcept.
std::optional<ItemData> BaseGenerator::Draw(ExceptionChips exceptionChips) {
  ProbabilityRuntime* table = Probability();
  if (!table) return std::nullopt;
  return exceptionChips ? table->GetRandomExcept(*exceptionChips) : table->GetRandom();
}

// A forced chip is returned before any draw, so neither the exceptions nor the vetoes apply to it.
std::optional<ItemData> BaseGenerator::NextData(ExceptionChips exceptionChips) {
  if (std::optional<ItemData> forced = NeedForceGeneration()) return forced;
  std::optional<ItemData> data = Draw(exceptionChips);
  // One draw and at most 11 redraws make 12 in all. The first 11 can be vetoed; the twelfth is
  // returned without being asked about. A draw that gives nothing ends the loop at once.
  for (int redraw = 0; redraw < kVetoRedraws; ++redraw) {
    if (!data || !NeedDisableSpawn(data->Name, data->Color)) return data;
    data = Draw(exceptionChips);
  }
  if (data) {
    Log::MessageErrorFormat("Failed to disable spawn: {0} with color {1}", data->Name, EnumName(data->Color));
  }
  return data;
}

AChip* BaseGenerator::GenerationLogic(ExceptionChips exceptionChips) {
  Slot* slot = GetSlot();
  const ProbabilityRuntime* table = Probability();
  if (!table || !table->IsValid()) {
    Log::MessageErrorFormat("Can't create a chip at {0}", PositionText(slot));
    return nullptr;
  }
  // Declared outside the try so that the handler can name the chip that failed.
  const std::optional<ItemData> data = NextData(exceptionChips);
  try {
    // Thrown here so that an empty draw, a missing template and failed creation all end in the one
    // handler below.
    if (!data) throw std::runtime_error("the chip cannot be made");
    auto* chipTemplate = Content().GetPrefab<AChip>(data->Name);
    ASlotContent* created =
        chipTemplate ? FieldAssistant().CreateNewContent(chipTemplate, slot, Vec3(0), data->Color) : nullptr;
    AChip* chip = AsChip(created);
    if (!chip) throw std::runtime_error("the chip cannot be made");
    chip->FirstMove = false;
    ShowAfterTheOneLeaving(*chip, *slot);
    return chip;
  } catch (const std::exception& error) {
    Log::MessageErrorFormat("Can't create chip: {0} with color {1}", data ? data->Name : std::string(),
                            data ? EnumName(data->Color) : std::string());
    Log::MessageException(error, this);
    return nullptr;
  }
}

// Acts only on the generator's own table. The main table is shared with other generators, so it is
// left alone and the caller gets false.
bool BaseGenerator::TryAddRestriction(std::string_view chipName) {
  if (!_ownProbabilityRuntime) return false;
  _ownProbabilityRuntime->AddRestriction(chipName);
  return true;
}

bool BaseGenerator::TryRemoveRestriction(std::string_view chipName) {
  if (!_ownProbabilityRuntime) return false;
  _ownProbabilityRuntime->RemoveRestriction(chipName);
  return true;
}

// The new table is kept in a member, so that it stays alive while the runtime draws from it.
bool BaseGenerator::TrySetMaxColorsToSpawn() {
  if (!_ownProbabilityRuntime) return false;
  _wholeColorsTable = FieldAssistant::GetDefaultProbabilityInfoForWholeColors();
  _ownProbabilityRuntime->SetLevelProbabilityInfo(*_wholeColorsTable);
  return true;
}

// Returns the generator to its state before any settings, so that a later use does not inherit
// them. The runtime goes first, before the table it was given.
void BaseGenerator::OnKill() {
  _ownProbabilityRuntime.reset();
  _wholeColorsTable.reset();
  CanBeMovedByTransform = true;
  ASlotModifier::OnKill();
}

bool SlotGenerator::IsTagVisible(const SlotSettings& slotSettings) { return slotSettings.HasContent("SlotGenerator"); }

}  // namespace ember

/*
 * Tops up the board's fireflies out of its plain chips. Setup subscribes OnNewMove to the content
 * creation check; OnKill and OnDestroy both take it off again. Each check counts the active
 * fireflies and, when they are too few, kills random free plain chips and creates a firefly of the
 * same colour in each one's cell.
 */
#include "puzzle/features/mechanics/firefly_extension.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

void FireflyExtension::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("MinAmount", MinAmount);
}

void FireflyExtension::Setup(LevelExtensionInfo& info) {
  if (const LevelParameter* least = info.Parameter(MinAmountKey, false)) MinAmount = least->Int();
  // Removing first leaves one subscription when Setup runs again on the same object.
  Project::OnContentCreationCheck->Remove(this, &FireflyExtension::OnNewMove);
  Project::OnContentCreationCheck->Add(this, &FireflyExtension::OnNewMove);
}

void FireflyExtension::OnNewMove() {
  int fireflies = SlotManager().CountActive<FireflyChip>();
  if (fireflies >= MinAmount) return;
  _possibleChips = RuntimeContentManager()->GetAll<SimpleChip>([](const SimpleChip& chip) {
    const Slot* slot = chip.GetSlot();
    return slot && slot->IsActiveSlot && !slot->IsBlockedByContent();
  });
  // With a minimum of 2, no firefly and one free chip, one chip is replaced and the loop ends on
  // the empty list.
  for (; fireflies < MinAmount && !_possibleChips.empty(); ++fireflies) {
    SimpleChip* drawn = M3Random::RandomElement(_possibleChips);
    // Colour and cell are read before the kill, while the chip still holds them.
    const ItemColor color = drawn->Color();
    Slot* cell = drawn->GetSlot();
    drawn->Kill();
    if (auto* firefly = FieldAssistant().CreateNewContent<FireflyChip>(cell, {0, 0, 0}, ItemColor::Unknown)) {
      firefly->TurnAtRandom();
      ASlotContent::Repaint(*firefly, color);
    }
    std::erase(_possibleChips, drawn);
  }
}

void FireflyExtension::OnKill() {
  Project::OnContentCreationCheck->Remove(this, &FireflyExtension::OnNewMove);
  _possibleChips.clear();
  ALevelExtension::OnKill();
}

void FireflyExtension::OnDestroy() {
  Project::OnContentCreationCheck->Remove(this, &FireflyExtension::OnNewMove);
  ALevelExtension::OnDestroy();
}

}  // namespace ember

/*
 * Reads the timed moves of a cell from its level parameter and lays a floor mark that shows where
 * the first of them leads. The static functions then answer, for a count of moves made, which move
 * is due and whether it has run out. They keep no state of their own: the caller passes in the
 * list, and spent moves are erased from that list.
 */
#include "puzzle/features/mechanics/slot_transformation_modifier.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/utils.h"

namespace ember {
namespace {

/// How far from the cell's middle its mark lies, in cells.
constexpr float kMarkToEdge = 0.42f;

}  // namespace

void SlotTransformationModifier::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  const LevelParameter* text = level_parameters::Find(info.parameters, kParameter);
  Description = SlotTransformationDescription::Read(text ? std::string_view(text->Text) : std::string_view("{}"),
                                                    fmt::format("the cell ({}, {})", slot.X(), slot.Y()));
  // Needs the description read just above: with no moves in it, no mark is laid.
  LayMark(slot);
}

void SlotTransformationModifier::LayMark(const Slot& slot) const {
  if (!Mark || Description.Transformations.empty() || !RunTimeData) return;
  Node* folder = FieldAssistant().SceneFolder.Get();
  if (!folder) return;
  // The mark follows the first listed move, whatever its start or priority.
  const Vec2 way = Vec2(Description.Transformations.front().NextSlot - slot.Position);
  Node& mark = Mark.Instantiate(folder);
  // On the edge that the cell slides across, where the chips leave it in sight.
  const Vec2 toEdge =
      way == Vec2(0, 0) ? Vec2(0, 0) : glm::normalize(way) * (kMarkToEdge * Project::Settings().SlotOffset);
  const Vec2 place = Utils::SlotPosToTransformPos(slot.Position) + toEdge;
  mark.SetLocalPosition({place.x, place.y, 0});
  // The angle runs counter-clockwise from +x: a way of (0, 1) gives 90 degrees, (0, -1) gives -90.
  // A move onto its own cell has no direction, so the mark stays in the middle with its own angle.
  if (way != Vec2(0, 0)) mark.SetLocalAngle(glm::degrees(std::atan2(way.y, way.x)));
}

void SlotTransformationModifier::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("Mark", Mark);
}

bool SlotTransformationModifier::IsTagVisible(const SlotSettings& slot) { return slot.HasContent(kName); }

bool SlotTransformationModifier::CanRun(const TransformationDescription& condition, int move) {
  const int sinceStart = move - condition.Start;
  // `Repeat` is a divisor here and must not be zero.
  if (move < condition.Start || sinceStart % condition.Repeat != 0) return false;
  // `RepeatAmount` counts the runs after the first, and 0 sets no limit. With Start 3, Repeat 4
  // and RepeatAmount 2 the move runs at 3, 7 and 11; at 15 the quotient is 3 and it is refused.
  return condition.RepeatAmount == 0 || sinceStart / condition.Repeat <= condition.RepeatAmount;
}

bool SlotTransformationModifier::Completed(const TransformationDescription& condition, int move) {
  return condition.RepeatAmount >= 1 && (move - condition.Start) / condition.Repeat >= condition.RepeatAmount;
}

std::optional<TransformationDescription> SlotTransformationModifier::GetTransformForTurn(
    SlotTransformationDescription& slotTransformationDescription, int turnNumber) {
  std::vector<TransformationDescription>& moves = slotTransformationDescription.Transformations;
  std::optional<int> chosen;
  for (int index = static_cast<int>(moves.size()) - 1; index >= 0; --index) {
    if (!CanRun(moves[index], turnNumber)) continue;
    // Walking from the back with a strict comparison lets the later of two equal priorities win.
    if (!chosen || moves[index].Priority > moves[*chosen].Priority) chosen = index;
  }
  if (!chosen) return std::nullopt;
  // Copied before the erase, which would leave a reference into the list dangling.
  const TransformationDescription due = moves[*chosen];
  if (Completed(due, turnNumber)) moves.erase(moves.begin() + *chosen);
  return due;
}

}  // namespace ember

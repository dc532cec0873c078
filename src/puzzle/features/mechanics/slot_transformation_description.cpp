/*
 * Reads a cell's JSON text into its timed moves and corrects them, so that callers of `Read` get
 * each `Repeat` at 1 or more.
 */
#include "puzzle/features/mechanics/slot_transformation_description.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/json_mapper.h"

namespace ember {

std::string TransformationDescription::ToString() const {
  return fmt::format("Transformation: ({}, {}). Start: {}. RepeatAmount: {} with Repeat: {} and Priority: {}",
                     NextSlot.x, NextSlot.y, Start, RepeatAmount, Repeat, Priority);
}

void TransformationDescription::Describe(Fields& fields) {
  // These names are the keys of the level's JSON, so renaming one breaks the texts that use it.
  fields("NextSlot", NextSlot);
  fields("Repeat", Repeat);
  fields("Start", Start);
  fields("RepeatAmount", RepeatAmount);
  fields("Priority", Priority);
}

SlotTransformationDescription SlotTransformationDescription::Read(std::string_view text, const std::string& source) {
  SlotTransformationDescription read;
  try {
    read = FromJson<SlotTransformationDescription>(text, source);
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The moving cell of {} cannot be read, so it stays: {}", source, error.what()));
    // A fresh value, so one bad entry drops all the cell's moves.
    return {};
  }
  for (TransformationDescription& move : read.Transformations) {
    if (move.Repeat >= 1) continue;
    EngineLog::Warning(
        fmt::format("{} repeats a cell's move every {} moves; it is taken as every move", source, move.Repeat));
    // Changed after the warning, which thus shows the value as written, such as 0 or -2.
    move.Repeat = 1;
  }
  return read;
}

void SlotTransformationDescription::Describe(Fields& fields) {
  fields("Target", Target);
  fields("Transformations", Transformations);
}

}  // namespace ember

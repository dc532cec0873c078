/*
 * Lends the shared form the puzzle's error line and the current level's replay record, which it
 * reads through the run-time data at each send.
 */
#include "debug/report/custom_log_view.h"

#include "debug/report/error_line.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember {

void CustomLogView::ShowMe() { GetNode().SetActive(true); }

void CustomLogView::Describe(Fields& fields) {
  CustomLogForm::Describe(fields);
  fields("ErrorHandle", ErrorHandle);
  fields("runTimeData", runTimeData);
  fields.Action("ShowMe", this, &CustomLogView::ShowMe);
}

ErrorLine* CustomLogView::ErrorHandleLine() const { return ErrorHandle.Get(); }

// No run-time data, no replay manager and an empty record all end as no replay, so SendLogs stops
// before building a report.
std::optional<std::string> CustomLogView::ReplayText() const {
  const ReplayManager* replays = runTimeData ? runTimeData->ReplayManager.Get() : nullptr;
  std::string record = replays ? replays->GetCurrentRecord() : std::string();
  if (record.empty()) return std::nullopt;
  return record;
}

}  // namespace ember

/*
 * Shows the town's report form and gives its own error line to the shared sending code, which
 * writes any refusal there.
 */
#include "debug/report/custom_log_meta_view.h"

#include "debug/report/error_line.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void CustomLogMetaView::ShowMe() { GetNode().SetActive(true); }

void CustomLogMetaView::Describe(Fields& fields) {
  CustomLogForm::Describe(fields);
  fields("ErrorHandle", ErrorHandle);
  fields.Action("ShowMe", this, &CustomLogMetaView::ShowMe);
}

ErrorLine* CustomLogMetaView::ErrorHandleLine() const { return ErrorHandle.Get(); }

}  // namespace ember

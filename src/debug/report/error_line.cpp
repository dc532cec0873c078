/*
 * Writes a refusal into the text element before showing the node, so the line appears with its new
 * message.
 */
#include "debug/report/error_line.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void ErrorLine::ShowError(const std::string& err) {
  if (!errorText) return;
  errorText->text = err;
  GetNode().SetActive(true);
}

void ErrorLine::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("errorText", errorText);
}

}  // namespace ember

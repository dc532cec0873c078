/*
 * Listens to a button while the component is enabled, and on a click hands the first link of a
 * label below the node to the device.
 */
#include "social/rate_us/open_url_button.h"

#include <array>

#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr std::array<std::string_view, 3> kSchemes{"https://", "http://", "mailto:"};

bool IsSpace(char letter) { return letter == ' ' || letter == '\n' || letter == '\t' || letter == '\r'; }

}  // namespace

void OpenUrlButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("button", button);
}

void OpenUrlButton::OnEnable() {
  // A button set in the scene wins over the one on the node. The one found is kept, so that
  // `OnDisable` unsubscribes from the same button.
  if (!button) button = GetNode().Get<UiButton>();
  if (button) button->clicked.Add(this, &OpenUrlButton::OpenURL);
}

void OpenUrlButton::OnDisable() {
  if (button) button->clicked.Remove(this, &OpenUrlButton::OpenURL);
}

std::string OpenUrlButton::FirstLink(std::string_view text) {
  std::size_t first = std::string_view::npos;
  // npos is the largest value, so a missing scheme never wins: with finds at 20, 4 and npos the
  // link starts at 4.
  for (std::string_view scheme : kSchemes) first = std::min(first, text.find(scheme));
  if (first == std::string_view::npos) return {};
  std::size_t end = first;
  while (end < text.size() && !IsSpace(text[end])) ++end;
  // Only white space ends a link, so punctuation right after it belongs to it.
  return std::string(text.substr(first, end - first));
}

void OpenUrlButton::OpenURL() {
  const UiText* label = GetNode().GetInChildren<UiText>();
  if (!label) {
    EngineLog::Warning("Can't open url: text == null");
    return;
  }
  const std::string link = FirstLink(label->text);
  if (link.empty()) {
    EngineLog::Warning("Can't open url: link info is empty");
    return;
  }
  CurrentPlatform().GetDevice().OpenAddress(link);
}

}  // namespace ember

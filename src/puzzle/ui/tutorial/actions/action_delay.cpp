/*
 * Keeps a number of seconds as the bare text of its XML element and, when run, suspends the step's
 * routine for that long.
 */
#include "puzzle/ui/tutorial/actions/action_delay.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/error.h"
#include "puzzle/ui/tutorial/actions/script_values.h"

namespace ember {

void ActionDelay::Serialize(pugi::xml_node& element) const {
  element.text().set(script_values::FormatFloat(duration).c_str());
}

void ActionDelay::Deserialize(const pugi::xml_node& element) {
  const std::string_view text = element.text().get();
  // Empty text throws instead of falling back on the default of one second.
  if (text.empty()) throw DataError("a delay needs its seconds as its text");
  duration = script_values::ParseFloat(text);
}

Routine ActionDelay::Logic() { co_await Seconds{duration}; }

std::string ActionDelay::GetDetails() const { return fmt::format("{:.2f} sec.", duration); }

}  // namespace ember

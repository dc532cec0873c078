/// What a developer types into the fields of the cheat window, read strictly: a text that is not exactly what a
/// control asks for changes nothing.
#pragma once

#include <optional>
#include <string_view>

namespace ember::cheat_input {

/// A decimal integer, blanks around it allowed.
std::optional<int> WholeNumber(std::string_view text);
/// A decimal fraction such as "0.5" or "-2", blanks around it allowed; read the same in every locale.
std::optional<float> Number(std::string_view text);
/// One or more of 0 to 9 and nothing else: the only chapter and day numbers that may become a resource's name.
bool IsDigits(std::string_view text);
/// A name that stays inside the folder it is looked up in: letters, digits, "_", "-" and inner dots, no "..".
bool IsPlainFileName(std::string_view text);

}  // namespace ember::cheat_input

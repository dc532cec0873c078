/// A level for tests that play into the puzzle: a seven-by-seven board of plain chips in three colours, refilled from
/// its top row, with far more of one colour to collect than its moves allow, so that it neither wins nor runs dry.
#pragma once

#include <string>
#include <string_view>

namespace ember {

/// The level named `name`; `extensions`, when given, is the JSON array of the level's extensions.
std::string RefilledLevel(std::string_view name, int moves, std::string_view extensions = {});

}  // namespace ember

/// The checks and conversions that the programs which run the game apply to their options. Each throws
/// `std::runtime_error` with one line for the user.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace ember {

/// Reads "1280x720".
Vec2i ParseScreenSize(std::string_view text);

/// The base address for an http, https or file address. Ends in "/".
std::string CheckedContentUrl(std::string url);

/// Makes the folder if need be and tries that files can be written in it. Returns its absolute path.
std::string PrepareDataFolder(const std::string& folder);

}  // namespace ember

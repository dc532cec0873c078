/// Ids of the social network go into graph paths escaped, so that no id can reach another path or add a query.
#pragma once

#include <string>
#include <string_view>

namespace ember {

/// Every byte but letters, digits, "-", "_" and "~" becomes "%XX"; a dot too, so that no id walks up a path.
std::string EscapeGraphSegment(std::string_view segment);
/// The reverse of `EscapeGraphSegment`; a "%" without two hexadecimal digits after it stays as it is.
std::string UnescapeGraphSegment(std::string_view segment);

}  // namespace ember

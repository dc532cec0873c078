/// The colours that level records carry. `Unknown` asks colour baking to choose.
#pragma once

#include "puzzle/board/item_color.h"

namespace ember {

inline constexpr ItemColor kUnknownColor = ItemColor::Unknown;
inline constexpr ItemColor kUniversalColor = ItemColor::Universal;

}  // namespace ember

/// Level records carry the board's chip colour without needing the board. `Unknown` asks colour baking to choose.
#pragma once

#include <cstdint>

namespace ember {

enum class ItemColor : std::int32_t;

inline constexpr ItemColor kUnknownColor = static_cast<ItemColor>(100);
inline constexpr ItemColor kUniversalColor = static_cast<ItemColor>(102);

}  // namespace ember

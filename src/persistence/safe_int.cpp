/*
 * Stores a number as its sum with a random offset and describes both parts, since neither gives it
 * back alone.
 */
#include "persistence/safe_int.h"

#include "engine/core/random.h"
#include "engine/data/field_types.h"

namespace ember {

SafeInt::SafeInt(std::int64_t value) : _delta(static_cast<int>(Random().NextBits())) {
  // Unsigned, so that the sum wraps: 5 with the offset 2147483647 is stored as -2147483644, and
  // `Data` returns 5.
  _valueInt = static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(_delta));
}

void SafeInt::Describe(Fields& fields) {
  fields("valueInt", _valueInt);
  fields("delta", _delta);
}

}  // namespace ember

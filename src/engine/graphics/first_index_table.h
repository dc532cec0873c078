/// Where each of a sequence's hashes comes first, looked up without a node for each: the batcher fills it anew for
/// every picture, with thousands of polygons, and a map that allocates as it fills costs more than the look-ups.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ember {

class FirstIndexTable final {
 public:
  /// Forgets what it held, and holds the first place of each of `hashes`.
  void Assign(std::span<const std::uint64_t> hashes) {
    std::size_t capacity = 16;
    while (capacity < hashes.size() * 2) capacity *= 2;
    _slots.assign(capacity, Slot{});
    _mask = capacity - 1;
    for (std::size_t index = 0; index < hashes.size(); ++index) {
      Slot& slot = _slots[PlaceOf(hashes[index])];
      if (slot.index == kEmpty) slot = {hashes[index], static_cast<std::uint32_t>(index)};
    }
  }

  std::optional<std::size_t> Find(std::uint64_t hash) const {
    if (_slots.empty()) return std::nullopt;
    const Slot& slot = _slots[PlaceOf(hash)];
    if (slot.index == kEmpty) return std::nullopt;
    return slot.index;
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t index = kEmpty;
  };

  /// The slot that holds `hash`, or the empty one where it would go. The table is never more than half full.
  std::size_t PlaceOf(std::uint64_t hash) const {
    // The hashes come from a multiplying hash whose low bits mix least: the high half is folded in.
    std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 32)) & _mask;
    while (_slots[at].index != kEmpty && _slots[at].hash != hash) at = (at + 1) & _mask;
    return at;
  }

  std::vector<Slot> _slots;
  std::size_t _mask = 0;
};

}  // namespace ember

#include "puzzle/features/mechanics/treasure_state.h"

#include <algorithm>

namespace ember {

void TreasureState::Parse(const TreasureDescription& description) {
  Cache.clear();
  for (const TreasureItem& item : description.Treasures) Cache.push_back({item, item.Cells()});
}

void TreasureState::Reveal(const std::function<bool(Vec2i)>& isCovered) {
  // Backwards, so that a treasure freed on the way leaves the entries still to be looked at where they were.
  for (int entry = TreasureLeft() - 1; entry >= 0; --entry) {
    std::vector<Vec2i>& positions = Cache[entry].Positions;
    for (int cell = static_cast<int>(positions.size()) - 1; cell >= 0; --cell) {
      if (!isCovered(positions[cell])) positions.erase(positions.begin() + cell);
    }
    if (positions.empty()) FreeTreasure(Cache[entry].Item);
  }
}

void TreasureState::FreeTreasure(const TreasureItem& item) {
  const auto found = std::ranges::find(Cache, item, &State::Item);
  if (found == Cache.end()) return;
  // The listeners may look at the cache: the item must not refer into it.
  const TreasureItem freed = item;  // NOLINT(performance-unnecessary-copy-initialization)
  Cache.erase(found);
  TreasureFreed.Raise(freed);
}

}  // namespace ember

/*
 * Works out which contents a match affects and which cell stands for its centre. SetAdjacencies
 * widens the match by touching contents of its colour, and the size of that set becomes the
 * potential by which moves are ranked. GetCenteredSlot tries its choices from the most specific to
 * a random one, and an optional condition can rule contents out.
 */
#include "puzzle/rules/matching/solution.h"

#include <algorithm>

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

namespace {

constexpr std::size_t kAdjacencyMinimum = 4;

bool Contains(const std::vector<Ref<ASlotContent>>& list, const ASlotContent* content) {
  return std::ranges::any_of(list, [content](const Ref<ASlotContent>& entry) { return entry == content; });
}

// An empty condition accepts any content that still exists; a null one never passes.
bool Passes(const Solution::Condition& condition, const ASlotContent* content) {
  return content && (!condition || condition(*content));
}

}  // namespace

// Needs Contents and Color filled in, and a fresh solution, since Adjacencies is not cleared. A
// match of three affects only itself; a line of four with one more matching chip beside it affects
// five.
void Solution::SetAdjacencies() {
  Affected = Contents;
  if (Contents.size() < kAdjacencyMinimum) return;
  for (const Ref<ASlotContent>& entry : Contents) {
    Slot* slot = entry ? entry->GetSlot() : nullptr;
    if (!slot) continue;
    for (const Side side : SideExtension::OnlyStraightSides) {
      const Slot* neighbour = (*slot)[side];
      ASlotContent* content = neighbour ? neighbour->CurrentContent() : nullptr;
      if (!content || !content->CanBeMatched) continue;
      const IColored* colored = content->Colored();
      if (!colored || !ItemColorUtils::IsMatchWith(Color, colored->Color())) continue;
      // One neighbour can touch several entries and must count once. The loop walks Contents, not
      // Affected, so the match spreads by a single cell.
      if (Contains(Contents, content) || Contains(Adjacencies, content)) continue;
      Adjacencies.emplace_back(content);
      Affected.emplace_back(content);
    }
  }
}

Slot* Solution::GetCenteredSlot(SlotManager& slotManager, const std::vector<Ref<Slot>>& lastSwaped,
                                const Condition& condition) {
  const auto passes = [&condition](const Ref<ASlotContent>& entry) { return Passes(condition, entry.Get()); };
  const auto slotOf = [](const Ref<ASlotContent>& entry) { return entry->GetSlot(); };

  // A swapped cell first.
  for (const Ref<ASlotContent>& entry : Contents) {
    if (!passes(entry)) continue;
    Slot* slot = slotOf(entry);
    if (std::ranges::any_of(lastSwaped, [slot](const Ref<Slot>& swapped) { return swapped == slot; })) return slot;
  }

  // The analysed corner of a square.
  if (Square) {
    Slot* corner = slotManager.GetSlot({X, Y});
    if (!condition) return corner;
    if (corner && Passes(condition, corner->CurrentContent())) return corner;
    const auto first = std::ranges::find_if(Contents, passes);
    if (first != Contents.end()) return slotOf(*first);
    // No entry passed, so the steps below end in null, and the solution stops counting as a
    // square.
    Square = false;
  }

  // Where the lines of an L, T or plus cross.
  if (Vertical && Horizontal && std::ranges::all_of(Contents, passes)) {
    for (const Ref<ASlotContent>& entry : Contents) {
      const Slot* crossing = slotOf(entry);
      // For an L with its corner at (2, 2), the cell (3, 2) shares neither row nor column with (2,
      // 3), so only the corner qualifies.
      const bool onItsLines = std::ranges::all_of(Contents, [crossing, &slotOf](const Ref<ASlotContent>& other) {
        const Slot* slot = slotOf(other);
        return slot->X() == crossing->X() || slot->Y() == crossing->Y();
      });
      if (onItsLines) return slotOf(entry);
    }
  }

  // The middle entry, or a random one that passes.
  const Ref<ASlotContent>& middle = Contents[static_cast<std::size_t>(Count * 0.5)];
  // The middle is by list order, not by place on the board: a count of 4 or 5 gives index 2.
  if (passes(middle)) return slotOf(middle);
  std::vector<Ref<ASlotContent>>& passing = *_conditionCache;
  passing.clear();
  std::ranges::copy_if(Contents, std::back_inserter(passing), passes);
  if (passing.empty()) return nullptr;
  // The only random draw in this method; the earlier returns use none.
  return slotOf(M3Random::RandomElement(passing));
}

}  // namespace ember

#include "engine/iso/iso_sorter.h"

#include <algorithm>
#include <cmath>

namespace ember {
namespace {

/// Boxes that overlap by less than this only touch.
constexpr float kTolerance = 1e-3f;
/// Roofs, crowns and arms stick out of their boxes, so boxes this near to each other on the screen count as neighbours.
constexpr Vec2 kOverhang{1, 4};
constexpr int kUnranked = 0;
constexpr int kBeingRanked = -1;

Rect ReachOf(const IsoBox& box) {
  return {Vec2(box.min.x - box.max.y, box.min.x + box.min.y + 2 * box.min.z) - kOverhang,
          Vec2(box.max.x - box.min.y, box.max.x + box.max.y + 2 * box.max.z) + kOverhang};
}

/// The widest gap on a side of `box` that faces away from the viewer, to `other`; negative where they overlap.
float Lead(const IsoBox& box, const IsoBox& other) {
  const float onGround = std::max(other.min.x - box.max.x, other.min.y - box.max.y);
  return std::max(onGround, box.min.z - other.max.z);
}

bool IsFlat(const IsoBox& box) { return box.max.z - box.min.z < kTolerance; }

bool IsCarpetUnder(const IsoBox& carpet, const IsoBox& other) {
  return IsFlat(carpet) && carpet.max.z < other.min.z + (IsFlat(other) ? -kTolerance : kTolerance);
}

bool Hides(const IsoBox& box, const IsoBox& other) {
  if (IsCarpetUnder(other, box)) return true;
  if (IsCarpetUnder(box, other)) return false;
  // When each leads the other they stand side by side. When neither does they intersect, and the nearest way out
  // counts.
  const float otherLead = Lead(other, box);
  return otherLead < -kTolerance && Lead(box, other) > otherLead;
}

float DistanceOf(const IsoBox& box) { return box.min.x + box.max.x + box.min.y + box.max.y; }

}  // namespace

IsoSorter::Id IsoSorter::Add(const IsoBox& box) {
  if (_free.empty()) {
    _free.push_back(static_cast<Id>(_entries.size()));
    _entries.emplace_back();
  }
  const Id id = _free.back();
  _free.pop_back();
  _entries[id].isUsed = true;
  _entries[id].box = box;
  _farFirst.clear();
  MarkChanged(id);
  return id;
}

void IsoSorter::Move(Id id, const IsoBox& box) {
  if (std::exchange(_entries.at(id).box, box) != box) MarkChanged(id);
}

void IsoSorter::Remove(Id id) {
  _entries.at(id).isUsed = false;
  _free.push_back(id);
  _farFirst.clear();
  MarkChanged(id);
}

int IsoSorter::RankOf(Id id) {
  if (isPaused) return 0;
  if (!_changed.empty()) {
    Relink();
    Rank();
  }
  return _entries.at(id).rank;
}

void IsoSorter::MarkChanged(Id id) {
  Entry& entry = _entries[id];
  if (!std::exchange(entry.hasChanged, true)) {
    entry.linkedReach = entry.reach;
    _changed.push_back(id);
  }
  entry.reach = ReachOf(entry.box);
  entry.distance = DistanceOf(entry.box);
}

void IsoSorter::Relink() {
  // A box has a changed one behind it only where their reaches overlapped when the link was made, and its own reach
  // has stayed since, or it would have changed too: the lists of the others need not be read. While many boxes
  // change, as when a town is laid out, every list is looked through.
  constexpr std::size_t kFewChanges = 16;
  _changedReaches.clear();
  for (const Id id : _changed) _changedReaches.push_back(_entries[id].linkedReach);
  const bool isFew = _changed.size() <= kFewChanges;
  const auto mayHideAChanged = [&](const Entry& entry) {
    return !isFew ||
           std::ranges::any_of(_changedReaches, [&](const Rect& reach) { return reach.Overlaps(entry.reach); });
  };
  for (Entry& entry : _entries) {
    if (entry.hasChanged) {
      entry.behind.clear();
    } else if (!entry.behind.empty() && mayHideAChanged(entry)) {
      std::erase_if(entry.behind, [&](Id other) { return _entries[other].hasChanged; });
    }
  }
  for (const Id id : _changed) {
    // Of two changed boxes, the later one makes the link.
    Entry& entry = _entries[id];
    for (Id other = 0; entry.isUsed && other < std::ssize(_entries); ++other) {
      const Entry& neighbour = _entries[other];
      if (neighbour.isUsed && !neighbour.hasChanged && entry.reach.Overlaps(neighbour.reach)) Link(id, other);
    }
    entry.hasChanged = false;
  }
  _changed.clear();
}

void IsoSorter::Link(Id first, Id second) {
  if (Hides(_entries[first].box, _entries[second].box)) {
    _entries[first].behind.push_back(second);
  } else if (Hides(_entries[second].box, _entries[first].box)) {
    _entries[second].behind.push_back(first);
  }
}

void IsoSorter::Rank() {
  for (Entry& entry : _entries) entry.rank = kUnranked;
  SortFarFirst();
  int lastRank = 0;
  for (const Id id : _farFirst) RankWithAllBehind(id, lastRank);
}

// Far first and by id among those as far is a strict order while no distance is NaN, so any sort gives the one order.
// Between rankings only the boxes that moved change places, so an insertion sort from the last order is quick; one
// that has too much to move gives way to a full sort.
void IsoSorter::SortFarFirst() {
  const bool isAnyNaN =
      std::ranges::any_of(_entries, [](const Entry& entry) { return entry.isUsed && std::isnan(entry.distance); });
  if (_farFirst.empty() || isAnyNaN) {
    _farFirst.clear();
    for (Id id = 0; id < std::ssize(_entries); ++id) {
      if (_entries[id].isUsed) _farFirst.push_back(id);
    }
    // Boxes at no distance that can be told keep the order of their ids, as a stable sort leaves them.
    if (isAnyNaN) {
      std::ranges::stable_sort(_farFirst, std::greater(), [this](Id id) { return _entries[id].distance; });
      return;
    }
  }
  const auto isBefore = [this](Id a, Id b) {
    const float first = _entries[a].distance;
    const float second = _entries[b].distance;
    return first > second || (first == second && a < b);
  };
  constexpr std::size_t kMovesPerBox = 4;
  std::size_t movesLeft = kMovesPerBox * _farFirst.size();
  for (std::size_t index = 1; index < _farFirst.size(); ++index) {
    const Id id = _farFirst[index];
    std::size_t to = index;
    for (; to > 0 && isBefore(id, _farFirst[to - 1]) && movesLeft > 0; --to, --movesLeft)
      _farFirst[to] = _farFirst[to - 1];
    _farFirst[to] = id;
    if (movesLeft == 0) {
      std::ranges::sort(_farFirst, isBefore);
      return;
    }
  }
}

// Boxes that hide each other in a ring have no right order; the ring is broken where it closes.
void IsoSorter::RankWithAllBehind(Id id, int& lastRank) {
  Entry& entry = _entries[id];
  if (entry.rank != kUnranked) return;
  entry.rank = kBeingRanked;
  for (const Id other : entry.behind) RankWithAllBehind(other, lastRank);
  entry.rank = ++lastRank;
}

}  // namespace ember

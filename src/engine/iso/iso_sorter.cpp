#include "engine/iso/iso_sorter.h"

#include <algorithm>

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
  MarkChanged(id);
  return id;
}

void IsoSorter::Move(Id id, const IsoBox& box) {
  if (std::exchange(_entries.at(id).box, box) != box) MarkChanged(id);
}

void IsoSorter::Remove(Id id) {
  _entries.at(id).isUsed = false;
  _free.push_back(id);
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
  entry.reach = ReachOf(entry.box);
  if (!std::exchange(entry.hasChanged, true)) _changed.push_back(id);
}

void IsoSorter::Relink() {
  for (Entry& entry : _entries) {
    std::erase_if(entry.behind, [&](Id other) { return entry.hasChanged || _entries[other].hasChanged; });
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
  std::vector<Id> farFirst;
  for (Id id = 0; id < std::ssize(_entries); ++id) {
    _entries[id].rank = kUnranked;
    if (_entries[id].isUsed) farFirst.push_back(id);
  }
  std::ranges::stable_sort(farFirst, std::greater(), [this](Id id) { return DistanceOf(_entries[id].box); });
  int lastRank = 0;
  for (const Id id : farFirst) RankWithAllBehind(id, lastRank);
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

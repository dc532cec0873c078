/*
 * Links a collector and its groups both ways and turns their notices into a list that holds an
 * entity once. `Notice` and `GatherMembers` both feed `Gather`; `Take` hands the list over and
 * empties it.
 */
#include "engine/entities/collector.h"

#include <algorithm>

namespace ember {

Collector::~Collector() {
  for (const Watched& watched : _watched) {
    // A living group must drop its pointer here, or it would go on telling a collector that is
    // gone.
    if (watched.group) std::erase(watched.group->_collectors, this);
  }
}

void Collector::Watch(AnyGroup& group, When when) {
  _watched.push_back({&group, when});
  group._collectors.push_back(this);
}

void Collector::SetActive(bool isActive) {
  _isActive = isActive;
  if (!isActive) Clear();
}

void Collector::GatherMembers() {
  for (const Watched& watched : _watched) {
    if (watched.when == When::Left || !watched.group) continue;
    for (AnyEntity* member : watched.group->_members) Gather(*member, false);
  }
}

std::vector<std::shared_ptr<AnyEntity>> Collector::Take() {
  std::vector<std::shared_ptr<AnyEntity>> entities;
  entities.reserve(_gathered.size());
  for (Gathered& gathered : _gathered) {
    // A destroyed entity is dropped unless a watched leaving was noticed for it.
    if (gathered.hasLeft || gathered.entity->IsAlive()) entities.push_back(std::move(gathered.entity));
  }
  Clear();
  return entities;
}

void Collector::Notice(const AnyGroup& group, GroupChange change, AnyEntity& entity) {
  const bool hasLeft = change == GroupChange::Left;
  const When deafTo = hasLeft ? When::Entered : When::Left;
  for (const Watched& watched : _watched) {
    if (watched.group == &group && watched.when != deafTo) Gather(entity, hasLeft);
  }
}

void Collector::Gather(AnyEntity& entity, bool hasLeft) {
  if (!_isActive) return;
  // Index 70 sets bit 6 of word 1; the vector must already have that word.
  if (_marks) (*_marks)[_markIndex / 64] |= std::uint64_t{1} << (_markIndex % 64);
  const auto known = std::ranges::find(_gathered, &entity, [](const Gathered& other) { return other.entity.get(); });
  if (known == _gathered.end()) {
    _gathered.push_back({entity.shared_from_this(), hasLeft});
  } else {
    known->hasLeft |= hasLeft;
  }
}

}  // namespace ember

#include "puzzle/board/slots/slot_map.h"

#include "puzzle/board/slots/slot.h"

namespace ember {

Slot* SlotMap::Get(Vec2i position) const {
  const auto found = _index.find(Key(position));
  return found == _index.end() ? nullptr : _entries[found->second].second.Get();
}

void SlotMap::Set(Vec2i position, Slot& slot) {
  const auto [found, isNew] = _index.try_emplace(Key(position), _entries.size());
  if (isNew) {
    _entries.emplace_back(position, Ref<Slot>(slot));
  } else {
    _entries[found->second].second = slot;
  }
}

void SlotMap::Remove(Vec2i position) {
  const auto found = _index.find(Key(position));
  if (found == _index.end()) return;
  const std::size_t removed = found->second;
  _index.erase(found);
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
  for (std::size_t i = removed; i < _entries.size(); ++i) _index[Key(_entries[i].first)] = i;
}

void SlotMap::Clear() {
  _entries.clear();
  _index.clear();
}

}  // namespace ember

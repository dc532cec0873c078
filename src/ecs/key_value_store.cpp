/*
 * Keeps texts in a vector that is searched from the front, so a lookup takes longer the more
 * entries there are.
 */
#include "ecs/key_value_store.h"

#include <algorithm>

namespace ember {

const std::string* KeyValueStore::Find(std::string_view key) const {
  const auto found = std::ranges::find(_entries, key, &Entry::key);
  // The pointer leads into the vector, so a later `Set` or `Remove` can invalidate it.
  return found == _entries.end() ? nullptr : &found->value;
}

bool KeyValueStore::Set(std::string_view key, std::string value) {
  const auto found = std::ranges::find(_entries, key, &Entry::key);
  if (found == _entries.end()) {
    _entries.push_back({std::string(key), std::move(value)});
    return true;
  }
  if (found->value == value) return false;
  found->value = std::move(value);
  return true;
}

bool KeyValueStore::Remove(std::string_view key) {
  return std::erase_if(_entries, [key](const Entry& entry) { return entry.key == key; }) > 0;
}

}  // namespace ember

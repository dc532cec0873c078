/*
 * Looks entities up by id in a map that the group's listeners fill, and ends the listening by
 * dropping the `Lifetime` they were added with.
 */
#include "ecs/id_cache.h"

#include "engine/core/error.h"
#include "foundation/log.h"

namespace ember {

void IdCache::Stop() {
  _entities.clear();
  _listening.reset();
}

bool IdCache::Contains(std::string_view id) const {
  const auto found = _entities.find(id);
  // An entry whose reference is null counts as missing.
  return found != _entities.end() && found->second;
}

AnyEntity& IdCache::At(std::string_view id, std::string_view complaint) const {
  if (!_cacheInited) Log::MessageError("Cache is not inited! Call Init() before using this method");
  if (!Contains(id)) throw MissingError(fmt::format("{}{}", complaint, id));
  return *_entities.find(id)->second;
}

}  // namespace ember

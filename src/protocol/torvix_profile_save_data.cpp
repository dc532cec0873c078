/*
 * Finds a profile node by its key; a missing one gives a warning and a null pointer, which
 * `GetString` turns into the same empty text that an empty node gives.
 */
#include "protocol/torvix_profile_save_data.h"

#include "engine/core/engine_log.h"

namespace ember {

std::string TorvixProfileSaveData::GetString(std::string_view key) const {
  const std::string* text = Find(key, "String");
  return text ? *text : std::string();
}

const std::string* TorvixProfileSaveData::Find(std::string_view key, std::string_view typeName) const {
  if (const auto node = _fields.find(key); node != _fields.end()) return &node->second;
  EngineLog::Warning(fmt::format("Profile don't has key {} of type {}", key, typeName));
  return nullptr;
}

}  // namespace ember

/// Whole files by their full path, as text or as JSON. Loading never fails: a missing file gives the default, and so
/// does a bad one, which is logged. Saving throws `FileError` and then leaves the old content.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_mapper.h"
#include "foundation/log.h"

namespace ember {

class FileManager final {
 public:
  static void WriteTextToFile(const std::string& fname, std::string_view data);
  /// Nothing for a missing file; throws `FileError` for one that cannot be read.
  static std::optional<std::string> ReadTextFromFile(const std::string& path);
};

namespace Extensions {

std::string LoadString(const std::string& path, std::string defaultValue);
inline std::string Load(const std::string& path) { return LoadString(path, {}); }

template <class T>
T Load(const std::string& path, T defaultValue) {
  try {
    if (const std::optional<std::string> text = FileManager::ReadTextFromFile(path)) return FromJson<T>(*text, path);
  } catch (const std::exception& error) {
    Log::MessageException(error);
  }
  return defaultValue;
}

/// A text is written as it is, anything else as JSON.
template <class T>
void Save(const T& data, const std::string& path) {
  if constexpr (std::convertible_to<T, std::string_view>) {
    Log::MessageFormat("Save to path:{} json: {}", path, data);
    FileManager::WriteTextToFile(path, data);
  } else {
    Save(ToJson(data), path);
  }
}

}  // namespace Extensions
}  // namespace ember

/// `Extensions::Load` and `Save` for the encrypted file.
#pragma once

#include "foundation/files.h"
#include "persistence/saving/aes_tool.h"

namespace ember::Extensions {

// The default comes back silently when there is no file, and after a logged error when reading or
// parsing fails.
template <class T>
T LoadSafe(const std::string& path, T defaultValue) {
  try {
    if (const std::optional<std::string> text = AESTool::ReadFile(path)) return FromJson<T>(*text, path);
  } catch (const std::exception& error) {
    Log::MessageException(error);
  }
  return defaultValue;
}

// Unlike LoadSafe, lets a failure through to the caller.
template <class T>
void SaveSafe(const T& data, const std::string& path) {
  AESTool::WriteFile(path, ToJson(data));
}

}  // namespace ember::Extensions

/*
 * Passes reads and writes of whole files to the platform's file system, and turns a failed text
 * load into a logged default.
 */
#include "foundation/files.h"

#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {

void FileManager::WriteTextToFile(const std::string& fname, std::string_view data) {
  CurrentPlatform().GetFiles().Write(fname, data);
}

std::optional<std::string> FileManager::ReadTextFromFile(const std::string& path) {
  return CurrentPlatform().GetFiles().Read(path);
}

std::string Extensions::LoadString(const std::string& path, std::string defaultValue) {
  try {
    // An empty file gives an empty text; the default stands in only for a missing one.
    return FileManager::ReadTextFromFile(path).value_or(defaultValue);
  } catch (const FileError& error) {
    Log::MessageException(error);
    return defaultValue;
  }
}

}  // namespace ember

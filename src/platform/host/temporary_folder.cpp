/*
 * Creates a uniquely named folder under the system's temporary path and deletes it on destruction.
 */
#include "platform/host/temporary_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"

namespace ember {

TemporaryFolder::TemporaryFolder() : _path(std::filesystem::temp_directory_path() / "emberfolk-XXXXXX") {
  // mkdtemp replaces the X's within `_path` itself.
  if (!::mkdtemp(_path.data())) throw FileError("cannot create " + _path);
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so errors are dropped.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace ember

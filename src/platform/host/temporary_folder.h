/// A fresh, private folder that is removed, with all in it, when this object goes.
#pragma once

#include <string>

namespace ember {

class TemporaryFolder final {
 public:
  /// Throws `FileError` when no folder can be made.
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace ember

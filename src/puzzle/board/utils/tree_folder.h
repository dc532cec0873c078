/// One folder of the content catalogue's authoring tree.
#pragma once

#include <string>
#include <string_view>

namespace ember {

class Fields;

struct TreeFolder {
  std::string Name;
  std::string Path;

  /// Path/Name, or Name alone.
  std::string FullPath() const { return Path.empty() ? Name : Path + "/" + Name; }
  /// Splits at the last "/".
  void SetFullPath(std::string_view fullPath);

  void Describe(Fields& fields);
};

}  // namespace ember

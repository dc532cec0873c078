/*
 * Splits a folder path into parent and name: "a/b/c" gives "a/b" and "c"; a bare "c" clears
 * `Path`, so no earlier parent stays behind.
 */
#include "puzzle/board/utils/tree_folder.h"

#include "engine/data/field_types.h"

namespace ember {

void TreeFolder::SetFullPath(std::string_view fullPath) {
  const std::size_t slash = fullPath.rfind('/');
  if (slash == std::string_view::npos) {
    Path.clear();
    Name = fullPath;
  } else {
    Path = fullPath.substr(0, slash);
    Name = fullPath.substr(slash + 1);
  }
}

void TreeFolder::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Path", Path);
}

}  // namespace ember

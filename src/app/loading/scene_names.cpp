/*
 * Checks stored scene names against the built-in scene files and throws `DataError` at the first
 * without one.
 */
#include "app/loading/scene_names.h"

#include <algorithm>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace ember {

void SceneName::Verify(const std::string& name) {
  // For "match3" the wanted path is "scenes/match3.json", which the file "scenes/Match3.json"
  // satisfies.
  const auto isIt = [wanted = "scenes/" + name + ".json"](const std::string& file) {
    return EqualsIgnoringCase(file, wanted);
  };
  if (std::ranges::none_of(BuiltInAssets().ListFiles("scenes"), isIt))
    throw DataError("there is no scene \"" + name + "\"");
}

void SceneName::Verify(const std::vector<std::string>& names) {
  for (const std::string& name : names) Verify(name);
}

}  // namespace ember

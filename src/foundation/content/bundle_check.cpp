#include "foundation/content/bundle_check.h"

#include "engine/assets/asset_pack.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/localization.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/reader.h"
#include "engine/scene/node.h"

namespace ember {
namespace {

constexpr std::string_view kExtension = ".json";
constexpr std::string_view kTemplateFolder = "templates/";
constexpr std::string_view kTextFolder = "text/";
/// In all templates together. Small files that nest each other can multiply far beyond it.
constexpr std::size_t kMaxNodes = 100'000;

std::size_t CountNodes(const Node& node) {
  std::size_t count = 1;
  for (const Node* child : node.Children()) count += CountNodes(*child);
  return count;
}

/// An asset of another type would be passed over while the rest of its bundle took effect.
void RequireTypeOfBuiltIn(AssetPack& pack, const std::string& path) {
  const std::string builtInPath = "config/" + path;
  if (!BuiltInAssets().HasFile(builtInPath)) return;
  const Json* type = BuiltInAssets().ReadJson(builtInPath).Find("$type");
  if (type && *type != pack.ReadJson(path).At("$type")) {
    throw DataError(fmt::format("{} must be a {}", pack.SourceName(path), type->AsString()));
  }
}

void LoadEverything(AssetPack& pack) {
  std::size_t nodes = 0;
  for (const std::string& path : pack.ListFiles({})) {
    if (!path.ends_with(kExtension)) throw DataError(fmt::format("{} is no JSON file", pack.SourceName(path)));
    const std::string name = path.substr(0, path.size() - kExtension.size());
    if (name.starts_with(kTemplateFolder)) {
      nodes += CountNodes(*pack.LoadTemplate(name.substr(kTemplateFolder.size())));
      if (nodes > kMaxNodes) throw DataError("the templates have too many nodes");
    } else if (!name.starts_with(kTextFolder)) {
      pack.LoadAsset(name);
      RequireTypeOfBuiltIn(pack, path);
    }
  }
  TextTable::Load(pack);
}

}  // namespace

void CheckBundle(const BundleArchive& bundle) {
  // The error of an asset's own hook reaches only the log.
  std::vector<std::string> faults;
  const Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) {
    if (line.IsError()) faults.push_back(line.text);
  });

  const std::shared_ptr<AssetPack> pack = bundle.Open("bundle");
  DataChecks checks(DataOrigin::Downloaded);
  LoadEverything(*pack);
  for (std::string& fault : checks.Run()) faults.push_back(std::move(fault));
  if (!faults.empty()) throw DataError(faults.front());
}

}  // namespace ember

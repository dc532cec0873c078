/*
 * Reads the build's number and commit from a JSON resource.
 */
#include "debug/dev_ver_info.h"

#include "engine/assets/asset_pack.h"
#include "engine/data/json_mapper.h"

namespace ember {

std::optional<DevVerInfo> DevVerInfo::Load() {
  const std::string path = AssetPack::AssetPath(fileName);
  // A missing file gives no value, and DevHelper::ReportHeader then leaves out both build lines.
  const std::optional<std::string> text = BuiltInAssets().ReadFile(path);
  return text ? std::optional(FromJson<DevVerInfo>(*text, path)) : std::nullopt;
}

void DevVerInfo::Describe(Fields& fields) {
  fields("ver", ver);
  fields("commit", commit);
}

}  // namespace ember

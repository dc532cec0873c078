/*
 * Lists the resources below a folder and queues checks on names and ids. Sprites are looked up in
 * the catalog, other kinds as files in the packs. The checks run later through the reader, so
 * their closures own what they need.
 */
#include "foundation/registries/listing.h"

#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/graphics/atlas.h"

namespace ember {
namespace {

constexpr std::string_view kExtension = ".json";

std::string RootOf(ResourceKind kind) { return kind == ResourceKind::Template ? "templates/" : ""; }

void CollectFiles(const AssetPack& pack, const std::string& root, const std::string& folder,
                  std::set<std::string>& names) {
  // The folder's last character, its slash, is dropped for the listing. With the root
  // "templates/", the file "templates/popups/shop.json" yields the name "popups/shop".
  for (const std::string& file : pack.ListFiles(root + folder.substr(0, folder.size() - 1))) {
    if (file.ends_with(kExtension))
      names.insert(file.substr(root.size(), file.size() - root.size() - kExtension.size()));
  }
}

}  // namespace

std::vector<std::string> detail::ResourcesBelow(ResourceKind kind, const std::string& folder, const Reader& reader) {
  if (kind == ResourceKind::Sprite) return Service<SpriteCatalog>().NamesStartingWith(folder);
  std::set<std::string> names;
  CollectFiles(BuiltInAssets(), RootOf(kind), folder, names);
  // The built-in pack is not walked twice, and the set merges names found in both packs and sorts
  // them.
  if (reader.pack && reader.pack.get() != &BuiltInAssets()) CollectFiles(*reader.pack, RootOf(kind), folder, names);
  return {names.begin(), names.end()};
}

void detail::CheckResourceLater(ResourceKind kind, const std::string& name, const Reader& reader) {
  // Copies the pack pointer, since `reader` itself is only borrowed for this call.
  reader.CheckLater([kind, name, pack = reader.pack] {
    if (kind == ResourceKind::Sprite) {
      if (!SpriteRef::Find(name)) throw DataError(fmt::format("there is no sprite \"{}\"", name));
      return;
    }
    const std::string file = RootOf(kind) + AssetPack::AssetPath(name);
    if (!(pack ? pack->Provider(file) : BuiltInAssets()).HasFile(file)) throw DataError("there is no file " + file);
  });
}

void detail::CheckIdsLater(std::vector<std::string> ids, const Reader& reader) {
  reader.CheckLater([ids = std::move(ids)] {
    std::set<std::string> seen;
    for (const std::string& id : ids) {
      // Compared in lower case, so "Shop" and "shop" clash.
      if (!seen.insert(ToLower(id)).second) throw DataError(fmt::format("two entries have the id \"{}\"", id));
    }
  });
}

}  // namespace ember

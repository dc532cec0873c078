/// A registry's list of ids and paths, written so that adding a file need not touch it:
///
///     ["town/props/", "town/well", {"Id": "old_well", "GameObjectPath": "town/well", "Type": "Props"}]
///
/// A text is a path, and its id is the path's last step. A path that ends in "/" stands for all that lies below that
/// folder, in the order of the names; in an object, they all get its other fields. A line of its own for an id takes
/// the place of what a folder has under it. A path to nothing and a doubled id fail the test of the shipped data.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/data/field_types.h"
#include "foundation/bundles/asset_helper.h"

namespace ember {

enum class ResourceKind { Asset, Template, Sprite };

/// What an entry's static `ListedAs()` says about it.
template <class Entry>
struct ListingColumns {
  ResourceKind kind;
  std::string Entry::*id;
  std::string Entry::*path;
};

template <class Entry>
class Listing final : public std::vector<Entry> {
 public:
  /// Where a listed file is: in the bundle that this list came from, or else among the built-in resources.
  AssetPack& Provider(std::string_view file) const {
    const std::shared_ptr<AssetPack> pack = _pack.lock();
    return pack ? pack->Provider(file) : BuiltInAssets();
  }

 private:
  friend struct FieldType<Listing>;

  std::weak_ptr<AssetPack> _pack;
};

namespace detail {

std::vector<std::string> ResourcesBelow(ResourceKind kind, const std::string& folder, const Reader& reader);
void CheckResourceLater(ResourceKind kind, const std::string& name, const Reader& reader);
void CheckIdsLater(std::vector<std::string> ids, const Reader& reader);

}  // namespace detail

template <class Entry>
struct FieldType<Listing<Entry>> {
  static void Read(Listing<Entry>& listing, const Json& json, Reader& reader) {
    const std::vector<Entry> lines = ReadLines(json, reader);
    std::set<std::string> singleIds;
    for (const Entry& line : lines) {
      if (!IsFolder(line)) singleIds.insert(line.*kColumns.id);
    }

    listing.clear();
    listing._pack = reader.pack;
    for (const Entry& line : lines) {
      if (IsFolder(line)) {
        AddFolder(listing, line, singleIds, reader);
      } else {
        listing.push_back(line);
      }
    }

    std::vector<std::string> ids;
    for (const Entry& entry : listing) ids.push_back(entry.*kColumns.id);
    detail::CheckIdsLater(std::move(ids), reader);
  }

 private:
  static inline const ListingColumns<Entry> kColumns = Entry::ListedAs();

  static bool IsFolder(const Entry& line) { return (line.*kColumns.path).ends_with('/'); }

  static std::vector<Entry> ReadLines(const Json& json, Reader& reader) {
    std::vector<Entry> lines;
    for (const Json& item : json.AsArray()) {
      reader.Within(std::to_string(lines.size()), item, [&] { lines.push_back(ReadLine(item, reader)); });
    }
    return lines;
  }

  static Entry ReadLine(const Json& json, Reader& reader) {
    Entry line;
    std::string& id = line.*kColumns.id;
    std::string& path = line.*kColumns.path;
    if (json.IsString()) {
      path = json.AsString();
    } else {
      ReadValue(line, json, reader);
    }
    if (id.empty()) id = AssetHelper::GetAssetNameFromPath(path);
    if (!IsFolder(line)) detail::CheckResourceLater(kColumns.kind, path, reader);
    return line;
  }

  static void AddFolder(Listing<Entry>& listing, const Entry& line, const std::set<std::string>& takenIds,
                        const Reader& reader) {
    for (const std::string& name : detail::ResourcesBelow(kColumns.kind, line.*kColumns.path, reader)) {
      Entry entry = line;
      entry.*kColumns.id = AssetHelper::GetAssetNameFromPath(name);
      entry.*kColumns.path = name;
      if (!takenIds.contains(entry.*kColumns.id)) listing.push_back(std::move(entry));
    }
  }
};

}  // namespace ember

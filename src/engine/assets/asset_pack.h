/// A set of resource files, and the assets and templates that were loaded from it: the built-in resources or a bundle.
///
/// An asset is the file "<name>.json" and a template the file "templates/<name>.json". Each is loaded once, on first
/// use. No path can leave the pack. What a bundle's data refers to is looked up in the bundle and then among the
/// built-in resources.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/record.h"

namespace ember {

class Json;
class Node;

/// The base of what is loaded from a file of its own, which names its class as "$type".
class DataAsset : public Object, public Record {
 public:
  /// The last step of the name it was loaded by; empty for an asset written in place.
  const std::string& AssetName() const { return _assetName; }

 protected:
  /// Runs once the fields have been read.
  virtual void OnLoad() {}

 private:
  friend class AssetPack;
  friend class UntypedAssetRef;

  std::string _assetName;
};

/// Where a pack's bytes come from. Paths are relative, separated by "/", and already known to be safe.
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  virtual bool Contains(const std::string& path) const = 0;
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  /// `length` bytes from `offset` on, fewer where the file ends first. Unless overridden, reads the whole file.
  virtual std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset, std::int64_t length) const;
  /// As `ReadPart`, into a buffer of the caller's as long as the part. Returns how many bytes were read. Unless
  /// overridden, reads the part and copies it.
  virtual std::optional<std::int64_t> ReadPartInto(const std::string& path, std::int64_t offset,
                                                   std::span<char> into) const;
  /// The paths of all files below `folder` ("" for all), sorted.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
};

/// Whether `path` is relative and has no empty, "." or ".." step, backslash or NUL.
bool IsSafeResourcePath(std::string_view path);

class AssetPack final : public std::enable_shared_from_this<AssetPack> {
 public:
  /// `label` goes in front of file names in messages.
  explicit AssetPack(std::unique_ptr<AssetFiles> files, std::string label = {});
  ~AssetPack();

  bool HasFile(std::string_view path) const;
  std::optional<std::string> ReadFile(std::string_view path) const;
  /// A part of a file, as `AssetFiles::ReadPart` reads it.
  std::optional<std::string> ReadFilePart(std::string_view path, std::int64_t offset, std::int64_t length) const;
  /// As `ReadFilePart`, into `into`, as `AssetFiles::ReadPartInto` reads it.
  std::optional<std::int64_t> ReadFilePartInto(std::string_view path, std::int64_t offset, std::span<char> into) const;
  std::vector<std::string> ListFiles(std::string_view folder) const;
  /// The parsed file, kept for the next time. Throws `DataError` when it is missing or malformed.
  const Json& ReadJson(std::string_view path);
  /// How messages name a file of this pack.
  std::string SourceName(std::string_view path) const { return _label + std::string(path); }
  /// This pack if it has the file, else the built-in one.
  AssetPack& Provider(std::string_view path);

  /// Null when there is no such asset or it is no `T`. Throws `DataError` when its data is bad.
  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name));
  }
  std::shared_ptr<DataAsset> LoadAsset(std::string_view name);

  /// The template's tree, which is in no scene and never wakes: it can be searched, read and instantiated. Null when
  /// there is no such template. Throws `DataError` when its data is bad.
  Node* LoadTemplate(std::string_view name);

  static std::string AssetPath(std::string_view name) { return std::string(name) + ".json"; }
  static std::string TemplatePath(std::string_view name) { return "templates/" + AssetPath(name); }

 private:
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  std::unique_ptr<AssetFiles> _files;
  std::string _label;
  ByName<std::unique_ptr<Json>> _documents;
  ByName<std::shared_ptr<DataAsset>> _assets;
  ByName<std::unique_ptr<Node>> _templates;
};

/// The resources that ship with the game, authored and baked.
AssetPack& BuiltInAssets();

}  // namespace ember

/*
 * Finds files, parsed documents, assets and templates by name in a pack, and keeps the last three
 * once they are made. `AssetPack` checks the path and asks its `AssetFiles` for the bytes;
 * `BuiltInFiles` answers from the resource folders, where an earlier folder hides a later one.
 * `LoadAsset` goes through `ReadJson` to a strict reader, with a `ReadingMark` to stop references
 * that lead in a circle. `Provider` turns to the built-in pack for whatever a pack does not have.
 */
#include "engine/assets/asset_pack.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/tree_builder.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

/// The engine's resource folders, laid over each other.
class BuiltInFiles final : public AssetFiles {
 public:
  /// The folders do not change while the game runs, so each path is looked for on disk once: a template's references
  /// are asked after every time it is made, as often as a new chip falls in.
  bool Contains(const std::string& path) const override {
    // Held during the look on disk as well, so that two threads do not search for the same path at
    // once.
    const std::scoped_lock lock(_knownMutex);
    if (const auto known = _known.find(path); known != _known.end()) return known->second;
    const bool isThere =
        std::ranges::any_of(_folders, [&](const std::string& folder) { return _files.Exists(folder + "/" + path); });
    // An absent path is remembered too, so a file that is added later stays unknown here.
    _known.emplace(path, isThere);
    return isThere;
  }

  std::optional<std::string> Read(const std::string& path) const override {
    for (const std::string& folder : _folders) {
      // An empty file is still an answer and ends the search; only a missing one leads on to the
      // next folder.
      if (std::optional<std::string> bytes = _files.Read(folder + "/" + path)) return bytes;
    }
    return std::nullopt;
  }

  std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset,
                                      std::int64_t length) const override {
    for (const std::string& folder : _folders) {
      if (std::optional<std::string> bytes = _files.ReadPart(folder + "/" + path, offset, length)) return bytes;
    }
    return std::nullopt;
  }

  std::optional<std::int64_t> ReadPartInto(const std::string& path, std::int64_t offset,
                                           std::span<char> into) const override {
    for (const std::string& folder : _folders) {
      if (std::optional<std::int64_t> count = _files.ReadPartInto(folder + "/" + path, offset, into)) return count;
    }
    return std::nullopt;
  }

  std::vector<std::string> List(const std::string& inside) const override {
    // The results are relative to the pack and not to `inside`: "icon.png" found in "ui" is listed
    // as "ui/icon.png".
    const std::string prefix = inside.empty() ? inside : inside + "/";
    std::vector<std::string> paths;
    for (const std::string& folder : _folders) {
      for (const std::string& path : _files.List(folder + "/" + inside)) paths.push_back(prefix + path);
    }
    // `std::unique` drops only neighbours, so a file that lies in two folders has to be sorted
    // together first.
    std::ranges::sort(paths);
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
  }

 private:
  FileSystem& _files = CurrentPlatform().GetFiles();
  // A copy, so later changes to the settings have no effect on this pack.
  std::vector<std::string> _folders = Engine::Current().Settings().resourceFolders;
  mutable std::mutex _knownMutex;
  mutable std::map<std::string, bool, std::less<>> _known;
};

/// Marks a file as being read. An asset may follow references while it is read, and those must not lead back to it.
class ReadingMark final {
 public:
  // Files are told apart by the address of their document, which works because `ReadJson` returns
  // the same object for a path each time. When this throws, the destructor does not run, so the
  // mark of the outer read stays in place.
  explicit ReadingMark(const Json& file) : _file(&file) {
    constexpr std::size_t kMaxDepth = 16;
    if (Files().size() == kMaxDepth) throw DataError("too many assets need each other to be loaded");
    if (!Files().insert(_file).second) throw DataError("the asset needs itself to be loaded");
  }
  ReadingMark(const ReadingMark&) = delete;
  ReadingMark& operator=(const ReadingMark&) = delete;
  ~ReadingMark() { Files().erase(_file); }

 private:
  static std::set<const Json*>& Files() {
    static RunLocal<std::set<const Json*>> files;
    return *files;
  }

  const Json* _file;
};

// The pack sits in a `shared_ptr` because `LoadAsset` calls `shared_from_this`, which throws
// without one.
struct BuiltInPack {
  std::shared_ptr<AssetPack> pack = std::make_shared<AssetPack>(std::make_unique<BuiltInFiles>());
};

}  // namespace

// The fallback for a source that has no partial read of its own: it reads the whole file and cuts
// the part out.
std::optional<std::string> AssetFiles::ReadPart(const std::string& path, std::int64_t offset,
                                                std::int64_t length) const {
  std::optional<std::string> bytes = Read(path);
  if (!bytes) return bytes;
  const auto size = static_cast<std::int64_t>(bytes->size());
  // Of 10 bytes, offset 8 and length 5 give the last 2. An offset past the end gives an empty
  // string, while no value means that there is no file.
  const std::int64_t from = std::clamp<std::int64_t>(offset, 0, size);
  return bytes->substr(static_cast<std::size_t>(from),
                       static_cast<std::size_t>(std::clamp<std::int64_t>(length, 0, size - from)));
}

std::optional<std::int64_t> AssetFiles::ReadPartInto(const std::string& path, std::int64_t offset,
                                                     std::span<char> into) const {
  const std::optional<std::string> bytes = ReadPart(path, offset, std::ssize(into));
  if (!bytes) return std::nullopt;
  // There is no check against the span here: an override of `ReadPart` must not return more than
  // `length` bytes. What lies behind the copied bytes stays as it was.
  std::ranges::copy(*bytes, into.begin());
  return std::ssize(*bytes);
}

bool IsSafeResourcePath(std::string_view path) {
  // The length is given because the second character is a zero, which would otherwise end the
  // string.
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  // Refusing empty steps rules out "/a" and "a//b", and refusing dots rules out "a/../b".
  return std::ranges::none_of(Split(path, '/'),
                              [](const auto& step) { return step.empty() || step == "." || step == ".."; });
}

AssetPack& BuiltInAssets() { return *Service<BuiltInPack>().pack; }

AssetPack::AssetPack(std::unique_ptr<AssetFiles> files, std::string label)
    : _files(std::move(files)), _label(std::move(label)) {}

AssetPack::~AssetPack() = default;

bool AssetPack::HasFile(std::string_view path) const {
  // A document that is already parsed counts as present without asking the files.
  return _documents.contains(path) || (IsSafeResourcePath(path) && _files->Contains(std::string(path)));
}

std::optional<std::string> AssetPack::ReadFile(std::string_view path) const {
  return IsSafeResourcePath(path) ? _files->Read(std::string(path)) : std::nullopt;
}

std::optional<std::string> AssetPack::ReadFilePart(std::string_view path, std::int64_t offset,
                                                   std::int64_t length) const {
  return IsSafeResourcePath(path) ? _files->ReadPart(std::string(path), offset, length) : std::nullopt;
}

std::optional<std::int64_t> AssetPack::ReadFilePartInto(std::string_view path, std::int64_t offset,
                                                        std::span<char> into) const {
  return IsSafeResourcePath(path) ? _files->ReadPartInto(std::string(path), offset, into) : std::nullopt;
}

std::vector<std::string> AssetPack::ListFiles(std::string_view folder) const {
  // An empty folder means the whole pack and is let past the path check.
  if (!folder.empty() && !IsSafeResourcePath(folder)) return {};
  return _files->List(std::string(folder));
}

const Json& AssetPack::ReadJson(std::string_view path) {
  if (const auto known = _documents.find(path); known != _documents.end()) return *known->second;
  const std::optional<std::string> text = ReadFile(path);
  if (!text) throw DataError(fmt::format("there is no file {}", SourceName(path)));
  // Each document has its own allocation, so references to it survive the growth of the map. Text
  // that fails to parse throws before anything is stored, and the next call reads it again.
  return *_documents.emplace(path, std::make_unique<Json>(Json::Parse(*text, SourceName(path)))).first->second;
}

// The built-in pack is returned without being asked, so the file may be missing there as well.
AssetPack& AssetPack::Provider(std::string_view path) { return HasFile(path) ? *this : BuiltInAssets(); }

std::shared_ptr<DataAsset> AssetPack::LoadAsset(std::string_view name) {
  if (const auto known = _assets.find(name); known != _assets.end()) return known->second;
  const std::string path = AssetPath(name);
  // A missing asset is null, whereas one that is there but cannot be read throws.
  if (!HasFile(path)) return nullptr;

  const Json& json = ReadJson(path);
  Reader reader(SourceName(path), Strictness::Strict);
  reader.pack = shared_from_this();
  std::shared_ptr<DataAsset> asset;
  reader.Within({}, json, [&] {
    // The mark ends with this block, before `OnLoad` runs, so the hook is free to load assets that
    // refer back to this one.
    const ReadingMark mark(json);
    json.At("$type");
    ReadValue(asset, json, reader);
  });
  // "cards/red/ace" becomes "ace". Without a slash `rfind` returns `npos`, and adding 1 wraps it
  // to 0, which keeps the whole name.
  asset->_assetName = name.substr(name.rfind('/') + 1);
  // Known before its hook runs, so that the hook can reach it by name.
  _assets.emplace(name, asset);
  Guard(SourceName(path), [&] { asset->OnLoad(); });
  return asset;
}

Node* AssetPack::LoadTemplate(std::string_view name) {
  if (const auto known = _templates.find(name); known != _templates.end()) return known->second.get();
  if (!HasFile(TemplatePath(name))) return nullptr;
  // The pack owns the template; the caller gets a plain pointer that it must not delete.
  return _templates.emplace(name, TreeBuilder::BuildTemplate(*this, std::string(name))).first->second.get();
}

}  // namespace ember

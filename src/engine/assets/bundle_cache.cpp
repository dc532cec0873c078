/*
 * Keeps downloaded bundles on disk, each in a file named by its hash, and downloads those that are
 * not there. A `BundleTransfer` asks the cache when it is made and sends its request only on a
 * miss, so `_download` is null exactly when the cache had the bundle. `TakeBundle` then treats
 * both cases alike, except that downloaded bytes must still be checked and stored.
 */
#include "engine/assets/bundle_cache.h"

#include <algorithm>

#include "engine/assets/asset_pack.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr int kHttpOk = 200;

template <class Use>
void TryDisk(Use use) {
  // Only `FileError` is absorbed; whatever else `use` throws reaches the caller.
  try {
    use(CurrentPlatform().GetFiles());
  } catch (const FileError& error) {
    EngineLog::Warning(fmt::format("The bundle cache failed: {}", error.what()));
  }
}

}  // namespace

BundleCache::BundleCache(std::string_view name)
    : _folder(fmt::format("{}/bundles/{}", Engine::Current().Settings().dataFolder, name)) {
  // The name becomes part of a path, so one such as "../x" must not pass. Until here the folder is
  // only text, and no file has been touched.
  if (!IsSafeResourcePath(name)) throw DataError(fmt::format("\"{}\" is no name for a bundle", name));
}

std::optional<std::string> BundleCache::Find(const BundleHash& hash) const {
  std::optional<std::string> bytes;
  TryDisk([&](FileSystem& files) { bytes = files.Read(PathOf(hash.Text())); });
  // A file that was damaged on disk counts as a miss, and the next `Store` under this hash writes
  // over it.
  if (bytes && BundleHash::Of(*bytes) != hash) bytes.reset();
  return bytes;
}

void BundleCache::Store(const BundleHash& hash, std::string_view bytes) const {
  TryDisk([&](FileSystem& files) { files.Write(PathOf(hash.Text()), bytes); });
}

void BundleCache::KeepOnly(std::span<const BundleHash> hashes) const {
  TryDisk([&](FileSystem& files) {
    for (const std::string& file : files.List(_folder)) {
      // Goes by file name, so anything else in the folder is removed too, and an empty `hashes`
      // clears it. The first `FileError` ends the sweep.
      if (std::ranges::find(hashes, file, &BundleHash::Text) == hashes.end()) files.Remove(PathOf(file));
    }
  });
}

std::string BundleCache::PathOf(std::string_view file) const { return fmt::format("{}/{}", _folder, file); }

BundleTransfer::BundleTransfer(BundleCache cache, BundleHash hash, HttpRequest request)
    : _cache(std::move(cache)), _hash(std::move(hash)) {
  if (std::optional<std::string> bytes = _cache.Find(_hash)) {
    // Made to look like a successful answer, so that callers need not know where the bytes came
    // from.
    _cached = {.status = kHttpOk, .body = std::move(*bytes)};
  } else {
    _download = CurrentPlatform().GetHttp().Send(std::move(request));
  }
}

std::optional<BundleArchive> BundleTransfer::TakeBundle() {
  if (!Response().IsSuccess()) return std::nullopt;
  const std::string& bytes = Response().body;
  try {
    // Cached bytes have passed this test in `Find`.
    if (_download && BundleHash::Of(bytes) != _hash) throw DataError("its bytes have another hash");
    BundleArchive archive(bytes);
    // Stored only after unpacking has worked: an archive with the right hash that breaks a limit
    // is never cached.
    if (_download) _cache.Store(_hash, bytes);
    return archive;
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The bundle {} was refused: {}", _hash.Text(), error.what()));
    return std::nullopt;
  }
}

}  // namespace ember

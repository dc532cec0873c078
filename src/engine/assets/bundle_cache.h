/// Downloaded bundles, kept in the data folder as "bundles/<name>/<hash>", and the request that goes through them.
///
/// Bytes are checked against their hash whenever they arrive, from the network or from the disk. A disk that fails is
/// logged and costs only another download.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/bundle_archive.h"
#include "platform/http_client.h"

namespace ember {

/// The cached builds of one bundle.
class BundleCache final {
 public:
  /// `name` must be the game's own, never downloaded text.
  explicit BundleCache(std::string_view name);

  std::optional<std::string> Find(const BundleHash& hash) const;
  void Store(const BundleHash& hash, std::string_view bytes) const;
  void KeepOnly(std::span<const BundleHash> hashes) const;

 private:
  std::string PathOf(std::string_view file) const;

  std::string _folder;
};

/// The bundle with a given hash: at once if the cache has it, else by sending `request`.
class BundleTransfer final : public HttpTransfer {
 public:
  BundleTransfer(BundleCache cache, BundleHash hash, HttpRequest request);

  bool IsDone() const override { return !_download || _download->IsDone(); }
  float Progress() const override { return _download ? _download->Progress() : 1; }
  const HttpResponse& Response() const override { return _download ? _download->Response() : _cached; }

  /// Once it is done: caches what was downloaded and unpacks it. Nothing when the request failed, and when the bytes
  /// have another hash or are no sound archive, which is logged.
  std::optional<BundleArchive> TakeBundle();

 private:
  BundleCache _cache;
  BundleHash _hash;
  HttpResponse _cached;
  std::unique_ptr<HttpTransfer> _download;
};

}  // namespace ember

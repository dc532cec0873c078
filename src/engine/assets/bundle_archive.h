/// A bundle on the wire and on disk: a zip archive of resource files, known by the hash of its bytes.
///
/// An archive comes from outside. It is unpacked in memory, whole and within fixed limits, and never onto the disk.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ember {

class AssetPack;

/// The first 128 bits of the SHA-256. Its text is always 32 lower-case hexadecimal digits, and so a safe file name.
class BundleHash final {
 public:
  static BundleHash Of(std::string_view bytes);
  /// Nothing unless `text` is 32 hexadecimal digits, not all zero.
  static std::optional<BundleHash> Parse(std::string_view text);

  const std::string& Text() const { return _text; }
  bool operator==(const BundleHash&) const = default;

 private:
  explicit BundleHash(std::string text) : _text(std::move(text)) {}

  std::string _text;
};

class BundleArchive final {
 public:
  /// The bytes of each file, by its path.
  using Files = std::map<std::string, std::string>;

  static constexpr std::size_t kMaxFiles = 4096;
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  /// Of the archive, and of all that it unpacks to.
  static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

  /// Equal files give equal bytes. Neither names nor limits are checked.
  static std::string Pack(const Files& files);

  /// Throws `DataError` for a damaged archive, one beyond the limits, and a name that is unsafe or used twice.
  explicit BundleArchive(std::string_view bytes);

  /// A new pack of the files, with nothing loaded yet. `name` goes in front of file names in messages.
  std::shared_ptr<AssetPack> Open(std::string_view name) const;

 private:
  std::shared_ptr<const Files> _files;
};

}  // namespace ember

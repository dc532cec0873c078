/*
 * Packs files into a zip archive in memory, unpacks such an archive within limits, and computes
 * and parses the hashes that name archives. Unpacking is all or nothing: the first entry that
 * breaks a rule throws `DataError` and no file is kept. The unpacked files are then shared,
 * unchanged, by the packs that `Open` makes, which may outlive the `BundleArchive`. The libzip
 * handles are reference counted, so the order of adding, keeping and closing matters throughout.
 */
#include "engine/assets/bundle_archive.h"

#include <algorithm>
#include <array>
#include <ctime>

#include <fmt/format.h>
#include <openssl/sha.h>
#include <zip.h>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace ember {
namespace {

// Half of the 32 bytes of a SHA-256 digest; as text, two digits a byte, 32 characters.
constexpr std::size_t kHashBytes = 16;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

class ArchiveFiles final : public AssetFiles {
 public:
  explicit ArchiveFiles(std::shared_ptr<const BundleArchive::Files> files) : _files(std::move(files)) {}

  bool Contains(const std::string& path) const override { return _files->contains(path); }

  std::optional<std::string> Read(const std::string& path) const override {
    return Contains(path) ? std::optional(_files->at(path)) : std::nullopt;
  }

  std::vector<std::string> List(const std::string& folder) const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : *_files) {
      // The added slash keeps "text" from matching "textures/a.json", while "text/a.json" still
      // matches.
      if (folder.empty() || path.starts_with(folder + "/")) paths.push_back(path);
    }
    // Already sorted, as `AssetFiles::List` requires, since the map is ordered by path.
    return paths;
  }

 private:
  std::shared_ptr<const BundleArchive::Files> _files;
};

void Require(bool holds, std::string_view complaint) {
  if (!holds) throw DataError(std::string(complaint));
}

// The source borrows `bytes` and neither copies nor frees them, so they must stay in place until
// the archive that reads them is closed.
Source SourceOf(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free);
  if (!source) throw std::bad_alloc();
  return source;
}

Zip OpenZip(const Source& source, int flags) {
  Zip zip(zip_open_from_source(source.get(), flags, nullptr), &zip_discard);
  // A failed open takes no reference, so the check has to come before the one is added below; the
  // caller's `Source` then frees everything.
  Require(zip != nullptr, "it is no whole zip archive");
  // The archive has taken over one reference.
  zip_source_keep(source.get());
  return zip;
}

/// The size that the archive states is only a claim. Asking for one byte more finds a lie, and has the checksum tested.
std::string ReadEntry(zip_t* zip, const zip_stat_t& stat) {
  const Entry entry(zip_fopen_index(zip, stat.index, 0), &zip_fclose);
  std::string bytes(stat.size, '\0');
  char beyond = 0;
  // The last read must return exactly 0. For an entry that states 10 bytes, a result of 1 means
  // that an 11th follows, and -1 that decompression or the checksum failed. A first read of fewer
  // than 10 fails as well.
  Require(entry && (bytes.empty() || zip_fread(entry.get(), bytes.data(), bytes.size()) == std::ssize(bytes)) &&
              zip_fread(entry.get(), &beyond, 1) == 0,
          fmt::format("{} is damaged", stat.name));
  return bytes;
}

BundleArchive::Files Unpack(std::string_view bytes) {
  Require(!bytes.empty() && bytes.size() <= BundleArchive::kMaxBytes, "the archive is empty or too large");
  // The temporary source goes at the end of this statement, and the archive lives on by its own
  // reference.
  const Zip zip = OpenZip(SourceOf(bytes), ZIP_RDONLY);
  const auto count = static_cast<std::size_t>(zip_get_num_entries(zip.get(), 0));
  Require(count <= BundleArchive::kMaxFiles, "the archive has too many files");

  BundleArchive::Files files;
  std::size_t room = BundleArchive::kMaxBytes;
  for (std::size_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    Require(zip_stat_index(zip.get(), index, 0, &stat) == 0, "the archive is damaged");
    const std::string_view name = stat.name;
    const bool isFolder = name.ends_with('/');
    // A folder's closing slash is cut off first, or "text/" would be refused for its empty last
    // step.
    Require(IsSafeResourcePath(name.substr(0, name.size() - isFolder)), "the archive has an unsafe name");
    if (isFolder) continue;

    // Checked before `ReadEntry` allocates the stated size. `room` is what the whole archive may
    // still unpack to: after 30 MiB of files it is 2 MiB, so a file of 3 MiB is refused although a
    // single file may have 4. The check also keeps the subtraction below from wrapping.
    Require(stat.size <= std::min(room, BundleArchive::kMaxFileBytes), "the archive unpacks to too much");
    room -= stat.size;
    Require(files.emplace(name, ReadEntry(zip.get(), stat)).second, "the archive has a name twice");
  }
  return files;
}

/// Archives store local time, so this is the same date in every zone.
std::time_t FixedDate() {
  // Years count from 1900 and the month left out is January, so this is noon on 1 January 2000.
  // The -1 lets `mktime` find out about daylight saving itself.
  std::tm date{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
  return std::mktime(&date);
}

std::string BytesOf(const Source& source) {
  zip_stat_t stat;
  Require(zip_source_stat(source.get(), &stat) == 0 && zip_source_open(source.get()) == 0, "the archive was not made");
  std::string bytes(stat.size, '\0');
  const bool isRead = zip_source_read(source.get(), bytes.data(), bytes.size()) == std::ssize(bytes);
  zip_source_close(source.get());
  Require(isRead, "the archive was not made");
  return bytes;
}

}  // namespace

BundleHash BundleHash::Of(std::string_view bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  // The padding matters: the byte 10 must become "0a" and not "a", or the text would fall short of
  // the 32 digits that `Parse` demands.
  return BundleHash(fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + kHashBytes, "")));
}

std::optional<BundleHash> BundleHash::Parse(std::string_view text) {
  const auto hasOnly = [text](std::string_view digits) { return text.find_first_not_of(digits) == text.npos; };
  if (text.size() != 2 * kHashBytes || !hasOnly("0123456789abcdefABCDEF") || hasOnly("0")) return std::nullopt;
  // Lower case, as `Of` writes it, so that hashes compare equal however the text was spelled.
  return BundleHash(ToLower(text));
}

std::string BundleArchive::Pack(const Files& files) {
  // Starts out empty; `zip_close` writes the archive into it. The reference held here lets it be
  // read afterwards.
  const Source archive = SourceOf({});
  Zip zip = OpenZip(archive, ZIP_TRUNCATE);
  for (const auto& [path, bytes] : files) {
    const Source content = SourceOf(bytes);
    const zip_int64_t index = zip_file_add(zip.get(), path.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    Require(index >= 0, fmt::format("{} cannot be packed", path));
    // Adding handed one reference to the archive, and `content` gives up another at the end of
    // each round. Without this one the source would be freed before `zip_close` reads it.
    zip_source_keep(content.get());
    // Otherwise the time of packing could get into the bytes, and equal files would have different
    // hashes.
    zip_file_set_mtime(zip.get(), index, FixedDate(), 0);
  }
  // The contents are read only now, from the strings in `files`. If closing fails, the archive
  // still exists and the deleter of `zip` discards it.
  Require(zip_close(zip.get()) == 0, "the archive was not made");
  // Closing has freed it.
  static_cast<void>(zip.release());
  return BytesOf(archive);
}

BundleArchive::BundleArchive(std::string_view bytes) : _files(std::make_shared<Files>(Unpack(bytes))) {}

std::shared_ptr<AssetPack> BundleArchive::Open(std::string_view name) const {
  // Opened as "duel", the pack calls its file "text/a.json" "duel:text/a.json" in messages.
  return std::make_shared<AssetPack>(std::make_unique<ArchiveFiles>(_files), fmt::format("{}:", name));
}

}  // namespace ember

/*
 * Packs small archives in memory and checks that sound ones give their files back and that bad
 * ones are refused with a DataError while the BundleArchive is constructed. Bad archives are made
 * by packing unwelcome names or sizes, or by altering the bytes of a good one. The last test
 * covers the text form of bundle hashes.
 */
#include "engine/assets/bundle_archive.h"

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string Zip(const BundleArchive::Files& files) { return BundleArchive::Pack(files); }

std::string ZipOfZeros(std::size_t count, std::size_t bytesEach) {
  BundleArchive::Files files;
  for (std::size_t index = 0; index < count; ++index) files[std::to_string(index)] = std::string(bytesEach, '\0');
  return Zip(files);
}

/// Changes the low byte of a field in the archive's own list of its one file.
std::string WithListedField(std::string zip, std::size_t offset, char change) {
  // This signature opens an entry of the zip's central directory, which follows the file data, so
  // the search runs from the end. Numbers in a zip are little-endian, so the byte at the offset is
  // the lowest one.
  zip[zip.rfind("PK\x01\x02") + offset] += change;
  return zip;
}

TEST(BundleArchives, GiveBackWhatWasPacked) {
  const auto pack = BundleArchive(Zip({{"a.json", "{}"}, {"text/", ""}, {"text/empty", ""}, {"texts", "x"}})).Open("b");
  EXPECT_EQ(pack->ReadFile("a.json"), "{}");
  EXPECT_EQ(pack->ReadFile("text/empty"), "");
  EXPECT_EQ(pack->ReadFile("missing"), std::nullopt);
  // The folder entry itself is not listed, and neither is "texts", which merely begins with the
  // same letters.
  EXPECT_THAT(pack->ListFiles("text"), ElementsAre("text/empty"));
}

TEST(BundleArchives, RefuseWhatIsDamagedUnsafeOrTooBig) {
  // Offsets of the CRC-32 and the unpacked size within a central directory entry.
  constexpr std::size_t kChecksumOffset = 16;
  constexpr std::size_t kSizeOffset = 24;
  // The size of 100 fits in one byte, so the changes below make it 50 or 101 without a carry.
  const std::string sound = Zip({{"a", std::string(100, 'a')}});
  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {sound.substr(0, sound.size() / 2), "no whole zip"},
      {WithListedField(sound, kChecksumOffset, 1), "damaged"},
      {WithListedField(sound, kSizeOffset, -50), "damaged"},
      {WithListedField(sound, kSizeOffset, 1), "damaged"},
      {Zip({{"../data", "x"}}), "unsafe"},
      {Zip({{"/etc/data", "x"}}), "unsafe"},
      {Zip({{"a\\b", "x"}}), "unsafe"},
      {ReplaceAll(Zip({{"first", "x"}, {"other", "y"}}), "other", "first"), "twice"},
      {ZipOfZeros(1, BundleArchive::kMaxFileBytes + 1), "too much"},
      {ZipOfZeros(BundleArchive::kMaxBytes / BundleArchive::kMaxFileBytes + 1, BundleArchive::kMaxFileBytes),
       "too much"},
      {ZipOfZeros(BundleArchive::kMaxFiles + 1, 0), "too many"},
  };
  // The index of the case is printed on failure, since the archives themselves are unreadable.
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { BundleArchive{bad.first}; }, ThrowsMessage<DataError>(HasSubstr(bad.second))) << &bad - cases;
  }
}

TEST(BundleHashes, AreHalfASha256InHexadecimal) {
  EXPECT_EQ(BundleHash::Of("abc").Text(), "ba7816bf8f01cfea414140de5dae2223");
  EXPECT_EQ(BundleHash::Parse("BA7816BF8F01CFEA414140DE5DAE2223"), BundleHash::Of("abc"));
  // The last text is as long as a real hash, so a check of the length alone would let it through.
  for (const char* bad : {"", "ba78", "00000000000000000000000000000000", "../../../../../../../../../../ab"}) {
    EXPECT_FALSE(BundleHash::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace ember

#include "platform/host/large_code_pages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/host/temporary_folder.h"

namespace ember {
namespace {

constexpr std::uintptr_t kLargePage = 2 << 20;

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::string permissions;
  bool isFromFile = false;
};

Mapping MappingHolding(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device;
    unsigned long inode = 0;
    fields >> range >> permissions >> offset >> device >> inode;
    const std::size_t dash = range.find('-');
    const Mapping mapping{std::stoul(range.substr(0, dash), nullptr, 16),
                          std::stoul(range.substr(dash + 1), nullptr, 16), permissions, inode != 0};
    if (mapping.start <= address && address < mapping.end) return mapping;
  }
  return {};
}

/// A file of three and a half large pages of numbered words, mapped half a large page off alignment, as a program's
/// code is: the move can take only the two whole large pages inside it.
class MappedFile : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::uint32_t> words(kBytes / sizeof(std::uint32_t));
    std::iota(words.begin(), words.end(), 7u);
    const std::string path = _folder.Path() + "/code";
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, words.data(), kBytes), static_cast<ssize_t>(kBytes));
    // Room for alignment, then the file mapped half a large page past an aligned address.
    void* room = ::mmap(nullptr, kBytes + 2 * kLargePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(room, MAP_FAILED);
    const auto aligned = (reinterpret_cast<std::uintptr_t>(room) + kLargePage - 1) & ~(kLargePage - 1);
    _start = aligned + kLargePage / 2;
    ASSERT_NE(::mmap(reinterpret_cast<void*>(_start), kBytes, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_FIXED, file, 0),
              MAP_FAILED);
    ::close(file);
    _words = std::move(words);
    _room = room;
  }
  void TearDown() override {
    if (_room) ::munmap(_room, kBytes + 2 * kLargePage);
  }

  static constexpr std::size_t kBytes = 3 * kLargePage + kLargePage / 2;
  TemporaryFolder _folder;
  std::vector<std::uint32_t> _words;
  std::uintptr_t _start = 0;
  void* _room = nullptr;
};

TEST_F(MappedFile, TheWholeLargePagesInsideKeepTheirBytesAndNoLongerComeFromTheFile) {
  ASSERT_TRUE(MoveOntoLargePages(_start, _start + kBytes));

  const std::uintptr_t firstWhole = _start + kLargePage / 2;
  const Mapping moved = MappingHolding(firstWhole);
  EXPECT_EQ(moved.start, firstWhole);
  EXPECT_EQ(moved.end, firstWhole + 3 * kLargePage);
  EXPECT_EQ(moved.permissions.substr(0, 3), "r-x");
  EXPECT_FALSE(moved.isFromFile);
  // The part before the first whole large page stays the file's.
  EXPECT_TRUE(MappingHolding(_start).isFromFile);
  const auto* words = reinterpret_cast<const std::uint32_t*>(_start);
  EXPECT_TRUE(std::equal(_words.begin(), _words.end(), words));
}

TEST_F(MappedFile, ASpanWithNoWholeLargePageIsLeftAlone) {
  EXPECT_FALSE(MoveOntoLargePages(_start, _start + kLargePage));
  EXPECT_TRUE(MappingHolding(_start + kLargePage / 2).isFromFile);
}

}  // namespace
}  // namespace ember

#include "platform/host/large_code_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <sys/mman.h>

namespace ember {
namespace {

constexpr std::uintptr_t kLargePage = 2 << 20;

// The sanitizers name a report's frames, and match their suppressions, by the file that holds the code.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kIsSanitized = true;
#else
constexpr bool kIsSanitized = false;
#endif

struct Span {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
};

/// The executable mapping that holds this function, read from the process's own map.
Span CodeMapping() {
  const auto here = reinterpret_cast<std::uintptr_t>(&MoveCodeOntoLargePages);
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return {};
  Span found;
  char line[512];
  while (std::fgets(line, sizeof line, maps)) {
    const std::string_view text(line);
    // Valgrind's tools read code by its file: moving it would hide the program's names from them.
    if (text.find("vgpreload") != std::string_view::npos) {
      found = {};
      break;
    }
    unsigned long start = 0;
    unsigned long end = 0;
    char permissions[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &start, &end, permissions) != 3) continue;
    if (permissions[2] == 'x' && start <= here && here < end) found = {start, end};
  }
  std::fclose(maps);
  return found;
}

/// Whether the kernel hands out large pages to a region that asks for them.
bool AreLargePagesOffered() {
  std::FILE* setting = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
  if (!setting) return false;
  char line[128] = {};
  const bool isRead = std::fgets(line, sizeof line, setting) != nullptr;
  std::fclose(setting);
  return isRead && std::string_view(line).find("[never]") == std::string_view::npos;
}

}  // namespace

void MoveCodeOntoLargePages() {
  if (kIsSanitized) return;
  if (const char* keep = std::getenv("EMBER_SMALL_CODE_PAGES"); keep && keep[0] == '1') return;
  if (!AreLargePagesOffered()) return;
  const Span code = CodeMapping();
  MoveOntoLargePages(code.start, code.end);
}

bool MoveOntoLargePages(std::uintptr_t spanStart, std::uintptr_t spanEnd) {
  const std::uintptr_t start = (spanStart + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = spanEnd & ~(kLargePage - 1);
  if (end <= start) return false;
  const std::size_t size = end - start;

  // A region aligned to a large page, so that the kernel can back it with large pages from the first touch.
  void* reserved = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (reserved == MAP_FAILED) return false;
  const auto reservedAt = reinterpret_cast<std::uintptr_t>(reserved);
  const std::uintptr_t copyAt = (reservedAt + kLargePage - 1) & ~(kLargePage - 1);
  if (copyAt > reservedAt) ::munmap(reserved, copyAt - reservedAt);
  if (const std::uintptr_t tail = reservedAt + size + kLargePage - (copyAt + size); tail > 0) {
    ::munmap(reinterpret_cast<void*>(copyAt + size), tail);
  }
  auto* copy = reinterpret_cast<void*>(copyAt);
  if (::madvise(copy, size, MADV_HUGEPAGE) != 0) {
    ::munmap(copy, size);
    return false;
  }
  std::memcpy(copy, reinterpret_cast<const void*>(start), size);
  // The copy takes the code's place in one step: the bytes at every address stay the same, this function's own
  // included, so whatever runs meanwhile finds the same instructions.
  if (::mprotect(copy, size, PROT_READ | PROT_EXEC) != 0 ||
      ::mremap(copy, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(start)) == MAP_FAILED) {
    ::munmap(copy, size);
    return false;
  }
  return true;
}

}  // namespace ember

#pragma once

#include <cstdint>

namespace ember {

/// Copies the program's machine code onto 2 MB pages of memory, where the processor can keep the address of all of it
/// at once. A tick runs code from all over the program, and right after a picture the small pages' entries are gone:
/// finding them again costs more than running the tick's own instructions. Does nothing where large pages are not to
/// be had, or under tools that read the code from its file, the sanitizers among them. A profiler that names functions
/// by the file's mapping (perf) sees the moved code as nameless: set EMBER_SMALL_CODE_PAGES=1 to leave the code where
/// it is.
void MoveCodeOntoLargePages();

/// Puts anonymous large pages, readable and executable, in place of the whole large pages that lie in [start, end),
/// with the same bytes. False if nothing was moved.
bool MoveOntoLargePages(std::uintptr_t start, std::uintptr_t end);

}  // namespace ember

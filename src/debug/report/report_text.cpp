/*
 * Gathers the text parts of an error report: the current call stack, a shortened form of it, and
 * the lines about device and build. CurrentCallStack writes the frame marker that
 * CompactStackTrace later splits on, so both must use the same one.
 */
#include "debug/report/report_text.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <execinfo.h>
#include <fmt/core.h>

#include "debug/dev_ver_info.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr int kDeepestFrames = 64;
constexpr std::string_view kFrameStart = "at ";

}  // namespace

std::string CurrentCallStack() {
  std::array<void*, kDeepestFrames> frames{};
  const int count = backtrace(frames.data(), kDeepestFrames);
  // backtrace_symbols allocates one block for the array and its strings, so a single free releases
  // it all; on failure it is null and the stack stays empty.
  const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
  std::string stack;
  for (int frame = 0; names && frame < count; ++frame) stack += fmt::format("{}{}\n", kFrameStart, names.get()[frame]);
  return stack;
}

// Cuts the text at each marker, drops the marker and keeps what follows the last slash of either
// kind. "at /a/b/game(+0x1f)" becomes "game(+0x1f)"; a piece without a slash is kept whole.
std::string CompactStackTrace(const std::string& stackTrace) {
  std::string compact;
  std::size_t start = 0;
  while (start < stackTrace.size()) {
    const std::size_t next = stackTrace.find(kFrameStart, start);
    const std::size_t end = next == std::string::npos ? stackTrace.size() : next;
    const std::string_view piece = std::string_view(stackTrace).substr(start, end - start);
    const std::size_t lastSlash = piece.find_last_of("/\\");
    compact += lastSlash == std::string_view::npos ? piece : piece.substr(lastSlash + 1);
    start = end == stackTrace.size() ? end : end + kFrameStart.size();
  }
  return compact;
}

std::string DeviceReportLines() {
  const DeviceFacts& device = CurrentPlatform().GetDevice().Facts();
  std::string lines = fmt::format("Model: {}\n\nOS: {}\n\nVersion: {}\n\n", device.model, device.operatingSystem,
                                  Engine::Current().Settings().appVersion);
  if (const std::optional<DevVerInfo> build = DevVerInfo::Load()) lines += fmt::format("Dev Ver: {}\n\n", build->ver);
  return lines;
}

}  // namespace ember

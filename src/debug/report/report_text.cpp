#include "debug/report/report_text.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include <execinfo.h>
#include <fmt/core.h>

#include "debug/dev_ver_info.h"
#include "engine/engine.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr int kDeepestFrames = 64;

}  // namespace

std::string CurrentCallStack() {
  std::array<void*, kDeepestFrames> frames{};
  const int count = backtrace(frames.data(), kDeepestFrames);
  const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
  std::string stack;
  for (int frame = 0; names && frame < count; ++frame) stack += fmt::format("at {}\n", names.get()[frame]);
  return stack;
}

std::string DeviceReportLines() {
  const DeviceFacts& device = CurrentPlatform().GetDevice().Facts();
  std::string lines = fmt::format("Model: {}\n\nOS: {}\n\nVersion: {}\n\n", device.model, device.operatingSystem,
                                  Engine::Current().Settings().appVersion);
  if (const std::optional<DevVerInfo> build = DevVerInfo::Load()) lines += fmt::format("Dev Ver: {}\n\n", build->ver);
  return lines;
}

}  // namespace ember

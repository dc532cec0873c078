/*
 * Writes each report as a replay and a text file that share one number, counting on from the
 * highest number found at construction.
 */
#include "devserver/error_reports.h"

#include <fmt/format.h>

namespace ember::devserver {
namespace {

constexpr std::string_view kTextEnding = ".txt";
constexpr std::string_view kReplayEnding = ".replay";

}  // namespace

ErrorReports::ErrorReports(std::optional<std::string> folder) : _folder(std::move(folder)) {
  if (!_folder) return;
  for (const std::string& name : _files.List(*_folder)) {
    // With 0001.txt and 0007.txt present, the next report is 0008. A name without a leading number
    // reads as 0 and changes nothing.
    if (name.ends_with(kTextEnding)) _count = std::max(_count, std::atoi(name.c_str()));
  }
}

void ErrorReports::Add(const protowire::SendLogRequest& report) {
  if (!_folder) return;
  const std::string stem = fmt::format("{}/{:04}", *_folder, ++_count);
  _files.Write(stem + std::string(kReplayEnding), report.replay());
  _files.Write(stem + std::string(kTextEnding),
               fmt::format("{}\n\n{}\n\n{}", report.error(), report.stack_trace(), report.common()));
}

}  // namespace ember::devserver

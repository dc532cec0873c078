/// Sends the captured log to the game server's log service: the device and build lines, then every captured line.
/// The lines are joined and encoded on a thread of their own; the upload itself runs on the main thread, on the
/// routine host that outlives scenes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"

namespace ember {

class DevHelper final {
 public:
  /// Whether the service took the log, and its answer or why it failed.
  using OnComplete = std::function<void(bool ok, const std::string& text)>;

  static constexpr int kLogPort = 8096;
  static constexpr const char* kLogPath = "/log/upload";

  static void sendLog(OnComplete onComplete);

  /// The lines in front of the captured ones. The player's id shows only its last four characters, and
  /// none of a short one.
  static std::vector<std::string> ReportHeader();
  /// Each line followed by a line feed.
  static std::string JoinLines(const std::vector<std::string>& lines);
  /// The log service of the game server that the content names; empty while none is known.
  static std::string UploadUrl();

  static Routine SendRequestInternal(std::string log, OnComplete onComplete);
};

}  // namespace ember

/// Reports the first error of a recorded puzzle level to the game server, with the level's replay, so that developers
/// can play the level up to the fault. It listens to the engine's log from its creation; after one report, or for good
/// at its destruction, it stops, so that a puzzle scene reports at most once. Errors that are known to do no harm are
/// left out, and so is everything while a replay plays, since nothing records then.
#pragma once

#include <string>

#include "puzzle/board/match3_root.h"

namespace ember {

struct LogLine;

class M3ExceptionHandler final : public Match3Root {
 public:
  /// Keeps of each frame only what follows its last slash, so that no folder of the machine that built the game goes
  /// with a report.
  static std::string CompactStackTrace(const std::string& stackTrace);
  /// Whether the error is one of those that do no harm, judged by its message and its whole stack trace.
  static bool IsKnownIssue(const std::string& condition, const std::string& stackTrace);

  /// Stops listening first, so that nothing that the sending logs is reported too.
  void SendOnServer(const std::string& error, const std::string& stackTrace, const std::string& currentRecord);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void HandleLog(const LogLine& line);
};

}  // namespace ember

/// Another program, started without a shell and with its output captured. One that is still running when this object
/// goes is asked to end and waited for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/temporary_folder.h"

namespace ember {

class ChildProcess final {
 public:
  /// The first word is the program, which is looked for along PATH. Begin with "env" to change the environment.
  explicit ChildProcess(std::vector<std::string> command);
  ~ChildProcess() { Terminate(); }

  /// Returns the exit status, or 128 plus the signal that ended it.
  int Wait();
  /// False once it has ended, which `Wait` then tells of at once.
  bool IsRunning();
  /// Sends SIGTERM and waits.
  int Terminate();
  /// Sends SIGKILL, which gives the program no chance to tidy up, and waits.
  int Kill();

  /// What it has written so far.
  std::string Output() const;
  std::string ErrorOutput() const;

 private:
  TemporaryFolder _folder;
  int _id = 0;
  std::optional<int> _status;
};

}  // namespace ember

/*
 * Starts a program with its two output streams led into files of a private folder, and collects
 * its exit status exactly once. `_status` stays empty until waitpid has delivered the status; from
 * then on `Wait`, `IsRunning` and the signalling methods answer from it and leave the process id
 * alone.
 */
#include "support/child_process.h"

#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/disk.h"

namespace ember {

ChildProcess::ChildProcess(std::vector<std::string> command) {
  std::vector<char*> arguments;
  // The pointers lead into the strings of `command`, which live until the constructor returns. The
  // list must end with a null pointer.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const OpenFile output(_folder.Path() + "/output", O_WRONLY | O_CREAT);
  const OpenFile errors(_folder.Path() + "/errors", O_WRONLY | O_CREAT);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, output.Descriptor(), STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, errors.Descriptor(), STDERR_FILENO);
  const int error = ::posix_spawnp(&_id, arguments[0], &actions, nullptr, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);
}

namespace {

int ExitStatusOf(int status) {
  constexpr int kSignalBase = 128;
  // A program ended by SIGTERM, signal 15, gives 143, and one ended by SIGKILL, signal 9, gives
  // 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
}

}  // namespace

int ChildProcess::Wait() {
  if (!_status) {
    int status = 0;
    while (::waitpid(_id, &status, 0) < 0 && errno == EINTR) continue;
    _status = ExitStatusOf(status);
  }
  return *_status;
}

bool ChildProcess::IsRunning() {
  if (_status) return false;
  int status = 0;
  if (::waitpid(_id, &status, WNOHANG) != _id) return true;
  _status = ExitStatusOf(status);
  return false;
}

int ChildProcess::Terminate() {
  // Once the process has been collected the system may give its id to another one, so no signal is
  // sent then.
  if (!_status) ::kill(_id, SIGTERM);
  return Wait();
}

int ChildProcess::Kill() {
  if (!_status) ::kill(_id, SIGKILL);
  return Wait();
}

std::string ChildProcess::Output() const { return OpenFile(_folder.Path() + "/output", O_RDONLY).ReadAll(); }

std::string ChildProcess::ErrorOutput() const { return OpenFile(_folder.Path() + "/errors", O_RDONLY).ReadAll(); }

}  // namespace ember

/*
 * Starts a program with its output sent to files, blocks until that child ends, and turns its wait
 * status into a single number.
 */
#include "playtest/child_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ember::playtest {

int RunProgram(const std::vector<std::string>& command, const std::string& outputPath, const std::string& errorPath) {
  // posix_spawn wants pointers to mutable characters, so they point into this copy, which must
  // stay unchanged until the call.
  std::vector<std::string> words = command;
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     S_IRUSR | S_IWUSR);
  if (!errorPath.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       S_IRUSR | S_IWUSR);
  }
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first word must be the program's path.
  const int error = ::posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;

  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  // An exit with 3 gives 3, and an end by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace ember::playtest

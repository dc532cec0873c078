#include <csignal>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "devserver/content_server.h"

int main(int argc, char** argv) {
  std::string folder = "content";
  int port = 0;
  CLI::App app("Serves the game's content on the loopback interface.");
  app.add_option("--content", folder, "The folder to serve")->check(CLI::ExistingDirectory);
  app.add_option("--http-port", port, "0 takes a free one");
  CLI11_PARSE(app, argc, argv);

  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);
  const ember::devserver::ContentServer content(folder, port);
  fmt::print("{}\n", content.Url());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&endings, &signal);
}

/*
 * Runs the development server: a content server, a game server and, if asked for, the log service,
 * all in one process. main fills an Options value from the command line and hands it to Serve,
 * which starts the servers, prints one line of JSON saying where they listen, and then blocks
 * until SIGINT or SIGTERM. The servers are locals of Serve, so leaving it, by return or by
 * exception, destroys them, the log service first. An exception ends in main as a message on
 * standard error and the exit status 1.
 */
#include <charconv>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "devserver/content_server.h"
#include "devserver/game_server.h"
#include "devserver/log_certificate.h"
#include "devserver/log_server.h"
#include "platform/host/disk.h"
#include "platform/host/disk_files.h"

namespace ember::devserver {
namespace {

// CLI11 writes straight into these members, so each initial value is what holds when its switch is
// not given.
struct Options {
  std::string contentFolder = "content";
  int httpPort = 0;
  int gamePort = 0;
  /// None when empty.
  std::string dataFolder;
  std::vector<std::string> httpFaults;
  std::vector<std::string> gameFaults;
  std::vector<std::string> otherDevices;
  /// No log service when negative.
  int logPort = -1;
  int logFirstId = LogServer::kFirstId;
  int logRefusals = 0;
  std::string logCertificateFile;
  std::string logKeyFile;
};

constexpr char kLogCertificateName[] = "log_certificate.pem";

LogCertificate LogCertificateOf(const Options& options) {
  // The two tests differ when just one of the files was named. After this, both are set or both
  // are empty, so the lines below need to look at only one.
  if (options.logCertificateFile.empty() != options.logKeyFile.empty()) {
    throw std::runtime_error("--log-certificate and --log-key go together");
  }
  if (options.logCertificateFile.empty()) return LogCertificate::MakeSelfSigned();
  return LogCertificate::FromFiles(options.logCertificateFile, options.logKeyFile);
}

/// Starts the log service if it was asked for, and puts its certificate into the data folder for the game to trust.
/// Returns the further members of the line that announces the server.
std::string StartLogService(const Options& options, std::optional<LogServer>& service) {
  // Port 0 goes on from here, since it asks for a free port. Only the negative default means no
  // service, and the range check on --log-port keeps a user from giving a negative one.
  if (options.logPort < 0) return {};
  const LogCertificate certificate = LogCertificateOf(options);
  const std::optional<std::string> folder =
      options.dataFolder.empty() ? std::nullopt : std::optional(options.dataFolder + "/logs");
  service.emplace(certificate, folder, options.logPort, options.logFirstId, options.logRefusals);
  // The port is asked of the service, because the option may have been 0. The text starts with a
  // comma, as it is placed right before the closing brace of the announcement; the empty text
  // returned above leaves that line valid as well.
  std::string members = fmt::format(",\"log_port\":{}", service->Port());
  if (!options.dataFolder.empty()) {
    const std::string trusted = options.dataFolder + "/" + kLogCertificateName;
    Disk disk;
    // Written before Serve prints its line, so whoever reads the path there finds the file in
    // place.
    DiskFiles(disk).Write(trusted, certificate.CertificatePem());
    members += fmt::format(",\"log_certificate\":\"{}\"", trusted);
  }
  return members;
}

// Serves both servers, as each has a SetFault that takes a pattern and a fault. The switches are
// applied in the order given.
void SetFaults(auto& server, const std::vector<std::string>& switches) {
  for (const std::string& text : switches) {
    // The last equals sign divides the text, so a pattern may hold some itself: "GET
    // *a=b.json=status:404" gives the pattern "GET *a=b.json" and the fault "status:404". Text
    // without the sign ends in the same error as an unknown kind.
    const std::size_t equals = text.rfind('=');
    const auto fault = equals == std::string::npos ? std::nullopt : ParseFault(text.substr(equals + 1));
    if (!fault) throw std::runtime_error(fmt::format("\"{}\" is not PATTERN=KIND[:CODE]", text));
    server.SetFault(text.substr(0, equals), *fault);
  }
}

// The number must take up the whole text: "20" passes, while "20s" stops at the "s" and fails, as
// do an empty text and a negative number. `seconds` may have been changed even when this returns
// false, so look at the result first.
bool ParseSeconds(const std::string& text, double& seconds) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc{} && end == text.data() + text.size() && seconds >= 0;
}

void Serve(const Options& options) {
  // Blocked before any thread starts, so that only the wait below gets them.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  ContentServer content(options.contentFolder, options.httpPort);
  GameServer game(options.gamePort,
                  options.dataFolder.empty() ? std::nullopt : std::optional<std::string>(options.dataFolder));
  // The settings come from the game server, so it must have been constructed by now.
  content.Put(kGameServerSettings, game.SettingsFile());
  SetFaults(content, options.httpFaults);
  SetFaults(game, options.gameFaults);
  for (const std::string& text : options.otherDevices) {
    // "20:30" gives 20 and 30. With a second colon, as in "1:2:3", the rest "2:3" is no number and
    // the whole text is refused.
    const std::size_t colon = text.find(':');
    double after = 0;
    double holdFor = 0;
    if (colon == std::string::npos || !ParseSeconds(text.substr(0, colon), after) ||
        !ParseSeconds(text.substr(colon + 1), holdFor)) {
      throw std::runtime_error(fmt::format("\"{}\" is not AFTER:HOLD", text));
    }
    game.AddOtherDevice(after, holdFor);
  }
  // Held here and only filled by StartLogService, so that the service lives until Serve returns.
  std::optional<LogServer> logService;
  const std::string logMembers = StartLogService(options, logService);
  // Doubled braces are how fmt prints one. With the log service and no data folder the line ends
  // like "game_port":5000,"log_port":6000}.
  fmt::print("{{\"content_url\":\"{}\",\"game_port\":{}{}}}\n", content.Url(), game.Port(), logMembers);
  // Standard output into a pipe is buffered, and the process is about to block: without the flush,
  // a program waiting for this line would not get it.
  std::fflush(stdout);

  int ending = 0;
  // A signal that came during the start was blocked and is still pending, so this then returns at
  // once, after the announcement.
  sigwait(&endings, &ending);
}

}  // namespace
}  // namespace ember::devserver

int main(int argc, char** argv) {
  // Setting up the options can throw too, and nothing may leave main.
  try {
    ember::devserver::Options options;
    CLI::App app(
        "Serves the game's content and speaks its protocol, on the loopback interface, until it is interrupted.");
    app.add_option("--content", options.contentFolder, "The folder to serve")->check(CLI::ExistingDirectory);
    app.add_option("--http-port", options.httpPort, "By default a free one")->check(CLI::Range(0, 65535));
    app.add_option("--game-port", options.gamePort, "By default a free one")->check(CLI::Range(0, 65535));
    app.add_option(
        "--data", options.dataFolder,
        "Keeps the accounts, the error reports and the logs in this folder, so that they outlive the server");
    app.add_option("--http-fault", options.httpFaults, "PATTERN=KIND[:CODE], such as \"GET *.json=status:404\"");
    app.add_option("--game-fault", options.gameFaults, "PATTERN=KIND[:CODE], such as \"flush_*=silence\"");
    app.add_option("--other-device", options.otherDevices,
                   "AFTER:HOLD in seconds: that long after the first push stream opens, another device logs in to the "
                   "accounts in use and holds them for a while, such as \"20:30\"");
    app.add_option("--log-port", options.logPort,
                   "Takes the testers' logs over HTTPS on this port, 0 for a free one (by default it takes none)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--log-first-id", options.logFirstId, "The number that answers the first log (default: 42)");
    app.add_option("--log-refusals", options.logRefusals,
                   "Refuses this many logs first, with the status 503, keeping none of them (default: 0)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log-certificate", options.logCertificateFile,
                   "The log service's certificate, a PEM file (by default one is made for localhost and 127.0.0.1)")
        ->check(CLI::ExistingFile);
    app.add_option("--log-key", options.logKeyFile, "The private key of --log-certificate, a PEM file")
        ->check(CLI::ExistingFile);
    app.footer(
        "Kinds of fault: silence, garbage, status, truncated, dropped, and for the game protocol refusal, hollow.");
    // On a bad command line, and for --help, this macro returns from main with CLI11's own exit
    // status, so Serve runs only with options that passed their checks.
    CLI11_PARSE(app, argc, argv);
    ember::devserver::Serve(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "devserver: %s\n", error.what());
    return 1;
  }
}

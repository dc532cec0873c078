/// Speaks the game protocol over gRPC, on the loopback interface only. It listens from its construction to its
/// destruction, which drops every connection, and may be used from any thread.
///
/// A request is named by the field of its body, such as "ping" or "flush_progress_request"; the opening of a push
/// stream is "stream".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/fault.h"
#include "protocol/pellandor.pb.h"

namespace ember::devserver {

/// Where `GameServer::SettingsFile` belongs among the content, as a pattern for `ContentServer::Put`.
inline constexpr char kGameServerSettings[] = "*/settings_grpc.dat";

std::string NameOf(const protowire::WireMessage& request);

class GameServer final {
 public:
  /// Port 0 takes a free one. With a data folder, the accounts and the error reports are kept there, so that they
  /// outlive the server (see `Accounts`). Throws when it cannot listen or cannot read the folder.
  explicit GameServer(int port = 0, const std::optional<std::string>& dataFolder = std::nullopt);
  ~GameServer();

  int Port() const { return _port; }
  /// The text of the content file that sends a game to this server.
  std::string SettingsFile() const;

  /// Strikes the requests whose name matches `pattern`: "ping", "auth_*", "*". A struck request changes nothing.
  void SetFault(std::string pattern, Fault fault);
  /// Requests that are being met with silence get their answers now.
  void ClearFaults();

  /// The requests since the last call, oldest first.
  std::vector<protowire::WireMessage> TakeRequests();

  protowire::ProfileMessage Profile(std::int64_t uid);
  /// Replaces the profile of the account that `profile` names.
  void SetProfile(const protowire::ProfileMessage& profile);

  int OpenStreams() const;
  /// Sends a command down every open stream of an account, and returns the id that acknowledges it.
  std::int64_t Push(std::int64_t uid, const std::string& command);
  /// `after` seconds after the first push stream opens, another device logs in to every account that has a stream
  /// open, which pushes those devices out, and it holds the accounts for `holdFor` seconds.
  void AddOtherDevice(double after, double holdFor);
  /// End every open stream: in good order, or with an error.
  void CloseStreams();
  void DropStreams();

 private:
  class Responder;

  int _port = 0;
  std::unique_ptr<Responder> _responder;
};

}  // namespace ember::devserver

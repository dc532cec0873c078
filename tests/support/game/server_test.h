/// `GameTest` with a development server of its own on free ports. The game's content comes from `content`, which names
/// `server` as the game server.
///
///     Connect();
///     server->SetFault("ping", {devserver::FaultKind::Silence});
///     ServerRequests::Ping(onReply, onError, 5);
///     AwaitRequests(1);
///     Wait(6);
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "devserver/content_server.h"
#include "devserver/game_server.h"
#include "support/game/game_test.h"

namespace ember {

class NetworkTcpManager;

class ServerTest : public GameTest {
 public:
  ServerTest();
  ~ServerTest() override;

  /// Makes a session manager and opens its channel to `server`.
  NetworkTcpManager& Connect();

  /// Ticks, in real time, until `condition` holds. The machine's clocks stand still meanwhile, so that no request times
  /// out only because the machine is busy.
  [[nodiscard]] bool TickUntil(const std::function<bool()>& condition);
  /// Takes the server's requests once there are at least `count`, ordered by correlation id. Does not tick.
  std::vector<protowire::WireMessage> AwaitRequests(std::size_t count);

  devserver::ContentServer content;
  /// Reset it to kill the server.
  std::optional<devserver::GameServer> server{std::in_place};
};

}  // namespace ember

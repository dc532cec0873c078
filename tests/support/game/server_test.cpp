/*
 * Ties a test's game to a development server, and polls in real time for what must cross the
 * network.
 */
#include "support/game/server_test.h"

#include "devserver/loopback.h"
#include "protocol/network_tcp_manager.h"
#include "support/eventually.h"

namespace ember {

ServerTest::ServerTest() {
  // The settings file and the content address are both in place before the game restarts.
  content.Put(devserver::kGameServerSettings, server->SettingsFile());
  settings.contentUrl = content.Url();
  Restart();
}

// Members are destroyed after this body, so the game quits while its servers still stand.
ServerTest::~ServerTest() { Quit(); }

NetworkTcpManager& ServerTest::Connect() {
  NetworkTcpManager& manager = Node::Create("Network").Add<NetworkTcpManager>();
  manager.Connect(devserver::kLoopback, server->Port());
  return manager;
}

bool ServerTest::TickUntil(const std::function<bool()>& condition) {
  return Eventually([&] {
    if (condition()) return true;
    platform.http.Deliver();
    Engine::Current().Tick();
    return condition();
  });
}

std::vector<protowire::WireMessage> ServerTest::AwaitRequests(std::size_t count) {
  std::vector<protowire::WireMessage> requests;
  EXPECT_TRUE(Eventually([&] {
    // Requests may come in over several polls, so each poll adds to those already taken.
    std::ranges::move(server->TakeRequests(), std::back_inserter(requests));
    return requests.size() >= count;
  }));
  // Stable, so requests with equal ids stay in the order they were taken.
  std::ranges::stable_sort(requests, {}, &protowire::WireMessage::collerationid);
  return requests;
}

}  // namespace ember

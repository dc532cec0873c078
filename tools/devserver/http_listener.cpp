/*
 * Binds a server to the loopback interface and runs it in the given thread. Binding happens in the
 * calling thread, so a failure throws before any thread exists.
 */
#include "devserver/http_listener.h"

#include <stdexcept>

#include <fmt/format.h>
#include <httplib.h>

#include "devserver/loopback.h"

namespace ember::devserver {

int ListenOnLoopback(httplib::Server& server, int wantedPort, std::thread& thread) {
  // Replaces the library's own socket options.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  const int port = wantedPort == 0                              ? server.bind_to_any_port(kLoopback)
                   : server.bind_to_port(kLoopback, wantedPort) ? wantedPort
                                                                : -1;
  if (port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", kLoopback, wantedPort));
  // The thread refers to the server, which must outlive it: stop the server, then join the thread.
  thread = std::thread([&server] { server.listen_after_bind(); });
  // A server that is stopped before it runs would not notice.
  while (!server.is_running()) std::this_thread::yield();
  return port;
}

}  // namespace ember::devserver

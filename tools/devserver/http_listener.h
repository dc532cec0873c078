/// What the two HTTP halves of the development server, the content and the log upload, do alike to start listening.
#pragma once

#include <thread>

namespace httplib {
class Server;
}

namespace ember::devserver {

/// Has `server` listen on the loopback interface, on `wantedPort` or on any free port for 0, in `thread`, and returns
/// the port once it runs. A port that is taken is an error, where the library would let a second server share it.
int ListenOnLoopback(httplib::Server& server, int wantedPort, std::thread& thread);

}  // namespace ember::devserver

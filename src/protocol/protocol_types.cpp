/*
 * Adds the session manager and the server settings to the given type registry.
 */
#include "protocol/protocol_types.h"

#include "protocol/network_tcp_manager.h"
#include "protocol/server_settings.h"

namespace ember {

void RegisterProtocolTypes(TypeRegistry& types) { types.Add<NetworkTcpManager, ServerSettings>(); }

}  // namespace ember

/// What to do with a profile that was fetched from the server.
#pragma once

namespace ember {

enum class SyncDirection { ToServer, FromServerStart, FromServerMain, FromServerSmartSync, NotSync };

}  // namespace ember

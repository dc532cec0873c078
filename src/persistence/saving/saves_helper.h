/// Writes the server's profile straight over the saved files, for a start that takes the server's progress from disk.
///
/// Each file is written by itself: one that fails is reported and the others are still written. A part that the
/// profile lacks is left unwritten, so that the next load finds none, except where the device's own is kept: the
/// tutorial steps always, the town and the booster locks when the profile has none.
#pragma once

#include <optional>

namespace ember {

class Contexts;
struct ServerSaves;

class SavesHelper final {
 public:
  /// The profile that the session holds, or nothing when there is none or it cannot be read.
  static std::optional<ServerSaves> ReadServerSaves();

  static void ExpressSaveFromServer();
  /// With the parts read before the files were cleared.
  static void ExpressSaveFromServer(const ServerSaves& saves);
};

}  // namespace ember

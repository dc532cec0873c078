/// Reports the player's way through the levels to the second analytics service.
#pragma once

#include <string>

namespace ember {

class GameAnalyticsManager final {
 public:
  void StartMatch3Level(int level);
  void CompleteMatch3Level(int level);
  void FailMatch3Level(int level);

  void SimpleLog(const std::string& param);

  /// Troubles, from the mildest to the worst.
  void Send(const std::string& id);
  void SendWarning(const std::string& id);
  void SendError(const std::string& id);
  void SendCritical(const std::string& id);
};

}  // namespace ember

/// The analytics facade: one operation for each event that the game reports.
#pragma once

#include <string>

namespace ember {

class FirebaseManager final {
 public:
  void Match3LoadingStart();
  /// Writes the name to the engine log and reports it as an event: with `onlyLog`, without the default parameters.
  void SimpleLog(const std::string& eventName, bool onlyLog);
};

}  // namespace ember

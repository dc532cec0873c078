/// The analytics facade: one operation for each event that the game reports.
#pragma once

#include <string>

namespace ember {

enum class BankOpenType { TopPanelClick = 1 };

class FirebaseManager final {
 public:
  void BankOpen(BankOpenType entry_source);
  void Match3LoadingStart();
  /// Writes the name to the engine log and reports it as an event: with `onlyLog`, without the default parameters.
  void SimpleLog(const std::string& eventName, bool onlyLog);
};

}  // namespace ember

/// The tap on the stand-in of a rewarded-video button: it tells the player why no video can be watched, in the warning
/// popup of the scene in front. Its action "NotAvailableText" is bound to the stand-in's button.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class BlockADNeutral final : public Behaviour {
 public:
  static constexpr const char* kOfflineKey = "network_problem_body";
  static constexpr const char* kNoVideoKey = "ads_not_available";

  /// The key of what it would say now.
  static std::string TextKey();
  void NotAvailableText();

  void Describe(Fields& fields) override;
};

}  // namespace ember

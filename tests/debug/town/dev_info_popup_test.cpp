/*
 * Opens the developer info popup in stages of a growing profile and compares the lines it shows
 * with the expected ones. ShownLines opens the popup, collects the active lines and closes it
 * again, so each stage sees a fresh opening. The stages build on each other: first no data, then a
 * stored user id, then a profile, and last a profile with a social id.
 */
#include "debug/town/dev_info_popup.h"

#include <map>
#include <string>

#include "engine/widgets/ui_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/torvix_profile.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class DeveloperInfo : public TownTest {
 public:
  DeveloperInfo() { EnterTown(); }

  /// The lines that the popup shows, with their texts.
  std::map<std::string, std::string> ShownLines() {
    BasePopup& popup = *contexts().GetPopup("DevInfoPopup");
    popup.Open();
    Wait(0.5);
    std::map<std::string, std::string> shown;
    for (const char* line : {"Version", "HumanId", "FBId", "UID"}) {
      const Node& node = popup.GetNode().At(std::string("Frame/Body/") + line);
      // Hidden lines are left out of the map, so comparing whole maps also proves that no other of
      // these lines is shown.
      if (node.IsActive()) shown[line] = node.Require<UiText>().text;
    }
    popup.Close();
    // Lets the popup finish closing before the next call opens it again.
    Wait(0.5);
    return shown;
  }
};

TEST_F(DeveloperInfo, ShowsTheVersionTheSocialIdOfAKnownProfileAndTheStoredUserIdButNeverTheHumanId) {
  using Lines = std::map<std::string, std::string>;
  EXPECT_EQ(ShownLines(), (Lines{{"Version", "Ver: 1.0.0"}})) << "no profile, no user id";

  NetworkTcpManager::SetUID("770000001");
  EXPECT_EQ(ShownLines(), (Lines{{"Version", "Ver: 1.0.0"}, {"UID", "UID: 770000001"}})) << "no profile";

  protowire::ProfileMessage profile;
  profile.set_uid(770000001);
  // The profile does carry a human id, so its missing line is not due to a missing value.
  profile.set_human_id(4242);
  TorvixProfile::GetInstance().Init(&profile);
  EXPECT_EQ(ShownLines(), (Lines{{"Version", "Ver: 1.0.0"}, {"UID", "UID: 770000001"}})) << "a profile without a link";

  profile.set_fb_id("1029384756");
  // The changed message is handed over again, so that the profile takes in the social id.
  TorvixProfile::GetInstance().Init(&profile);
  EXPECT_EQ(ShownLines(), (Lines{{"Version", "Ver: 1.0.0"}, {"FBId", "FBId: 1029384756"}, {"UID", "UID: 770000001"}}))
      << "a linked profile";
}

}  // namespace
}  // namespace ember

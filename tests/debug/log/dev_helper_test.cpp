/*
 * Checks the text that heads a log report, the joining of report lines and the address that logs
 * are uploaded to. Each header case puts the build record in place or takes it away, restarts the
 * game, then sets the device facts and the stored id and compares the whole list of lines in
 * order. The joining and address tests call the helper directly, the address one before and after
 * the shared content settings are filled.
 */
#include "debug/log/dev_helper.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/preferences.h"
#include "foundation/content/settings_cdn.h"
#include "protocol/network_tcp_manager.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAreArray;

class LogReport : public GameTest {};

TEST_F(LogReport, HeaderShowsTheDeviceAndBuildAndOnlyTheEndOfThePlayersId) {
  struct Case {
    std::string uid;
    bool hasBuildRecord;
    std::vector<std::string> header;
  };
  // The id line depends on length: "12345678" shows its last four as "****5678", the seven
  // characters of "1234567" show a bare "****", and an empty id leaves the line out.
  for (const auto& [uid, hasBuildRecord, header] : {
           Case{"770000017f3a",
                true,
                {"App Ver: 1.0.0", "UID: ****7f3a", "Model: Headless", "OS: None", "Dev Ver: 57", "Commit Hash: 9fe1c",
                 "\n"}},
           Case{"", true, {"App Ver: 1.0.0", "Model: Headless", "OS: None", "Dev Ver: 57", "Commit Hash: 9fe1c", "\n"}},
           Case{"123", false, {"App Ver: 1.0.0", "UID: ****", "Model: Headless", "OS: None", "\n"}},
           Case{"1234567", false, {"App Ver: 1.0.0", "UID: ****", "Model: Headless", "OS: None", "\n"}},
           Case{"12345678", false, {"App Ver: 1.0.0", "UID: ****5678", "Model: Headless", "OS: None", "\n"}},
           Case{"", false, {"App Ver: 1.0.0", "Model: Headless", "OS: None", "\n"}},
       }) {
    // Only the test's own resources, which hold the build record or not.
    settings.resourceFolders.resize(1);
    const std::string record = settings.resourceFolders.front() + "/dev_version.json";
    if (hasBuildRecord) {
      platform.files.Write(record, R"({"ver": 57, "commit": "9fe1c"})");
    } else {
      platform.files.Remove(record);
    }
    Restart();
    platform.device.facts.model = "Headless";
    platform.device.facts.operatingSystem = "None";
    Prefs().SetString(NetworkTcpManager::KeySecret, uid);
    EXPECT_THAT(DevHelper::ReportHeader(), ElementsAreArray(header)) << uid << hasBuildRecord;
  }
}

TEST_F(LogReport, EndsEachLineWithALineFeedSoThatTwoEmptyLinesFollowTheHeader) {
  // The header's last entry is itself a line feed and gets another after it, so three stand in a
  // row here.
  EXPECT_EQ(DevHelper::JoinLines({"OS: None", "\n", "12: started"}), "OS: None\n\n\n12: started\n");
  EXPECT_EQ(DevHelper::JoinLines({}), "");
}

TEST_F(LogReport, GoesToTheLogServiceOfTheGameServerThatTheContentNames) {
  EXPECT_EQ(DevHelper::UploadUrl(), "");
  *SettingsCDN::instance = SettingsCDN{.host_tcp = "game.example", .port_tcp = 7000};
  // The host comes from the settings but the port does not: 7000 is set, 8096 is expected.
  EXPECT_EQ(DevHelper::UploadUrl(), "https://game.example:8096/log/upload");
}

}  // namespace
}  // namespace ember

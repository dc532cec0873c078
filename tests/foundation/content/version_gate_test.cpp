/*
 * Runs the version check of ContentUpdater and the CDN requests of NetworkHelper against prepared
 * HTTP answers. Serve and Require set what the version address returns, then Ask starts a check
 * and hands back what its callback heard. That result tells only whether a usable answer came.
 * Whether the player must update is read separately, from ContentUpdater::_needVersionUpdate.
 */
#include "devserver/content_server.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/content_updater.h"
#include "persistence/network_helper.h"
#include "support/game/game_test.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

using devserver::FaultKind;
using testing::ElementsAre;

class VersionGate : public GameTest {
 public:
  static std::string Url() { return ContentPaths::GetSettingCDN() + "version.api"; }

  void Serve(std::string body) { platform.http.Answer(Url(), {.status = 200, .body = std::move(body)}); }
  void Require(std::string_view version) {
    Serve(fmt::format(R"({{"version_in_store": "9.9.9", "required_version": "{}"}})", version));
  }

  /// What the callback hears.
  bool Ask() {
    // A list, not a single flag, so that a callback heard twice by the time the wait ends fails
    // the size check.
    std::vector<bool> heard;
    ContentUpdater::TestVersion([&](bool isAnswered) { heard.push_back(isAnswered); }, false);
    EXPECT_TRUE(WaitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.size(), 1);
    return heard.at(0);
  }
};

TEST_F(VersionGate, OnlyAGreaterVersionIsADemand) {
  settings.appVersion = "1.9.9";
  // Parts compare as numbers: 1.10.0 beats 1.9.9 because 10 > 9, while plain text order would put
  // it lower. A required version that can't be read, such as 1.x.0, still counts as an answer but
  // demands nothing.
  for (const auto& [required, isDemand] : {std::pair("1.9.9", false), {"1.x.0", false}, {"1.10.0", true}}) {
    Restart();
    Require(required);
    EXPECT_TRUE(Ask()) << required;
    EXPECT_EQ(*ContentUpdater::_needVersionUpdate, isDemand) << required;
  }
}

TEST_F(VersionGate, ADemandWaitsForTheTermsAndABoxAndThenStays) {
  const char* sceneWithBox =
      R"({"nodes": [{"behaviours": {"Canvas": {}}, "children": [{"extends": "ui/message_box"}]}]})";
  LoadSceneText(sceneWithBox);
  Require("2.0.0");
  ASSERT_TRUE(Ask());
  // The scene has a box and the demand stands, so only the missing terms flag keeps the message
  // away.
  Wait(3);
  EXPECT_FALSE(MessageBoxPopup::IsActive());

  // The terms are accepted while no box exists. The demand has to outlast this scene and show
  // itself once a box is loaded again.
  LoadSceneText(R"({"nodes": []})");
  Prefs().SetInt(PlayerDataContext::TermsKey, 1);
  Wait(3);
  LoadSceneText(sceneWithBox);
  ASSERT_TRUE(WaitFor(&MessageBoxPopup::IsActive));
  // Each press opens the store page once and leaves the box up, so two presses give two equal
  // addresses.
  for (int press = 0; press < 2; ++press) {
    MessageBoxPopup::GetInstanceMessageBox()->OnClick();
    Wait(1);
  }
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  const std::string storePage = "market://details?id=" + settings.appId;
  EXPECT_THAT(platform.device.openedAddresses, ElementsAre(storePage, storePage));
}

TEST_F(VersionGate, EveryFaultOfTheServerIsHeardAsNoAnswer) {
  devserver::ContentServer server;
  // The file itself is valid, so a false from Ask can come only from the fault set on the server.
  server.Put("/game-p1/settings/version.api", R"({"version_in_store": "1.0.0", "required_version": "1.0.0"})");
  settings.contentUrl = server.Url();
  Restart();
  for (const FaultKind kind :
       {FaultKind::Silence, FaultKind::Garbage, FaultKind::ErrorStatus, FaultKind::Truncated, FaultKind::Dropped}) {
    server.SetFault("*", {kind, 404});
    EXPECT_FALSE(Ask()) << EnumName(kind);
  }
}

TEST_F(VersionGate, IsRepeatedDuringTheUpdateUntilItHasAnAnswer) {
  platform.device.isNetworkReachable = false;
  EXPECT_FALSE(Ask());
  Node::Create("Updater").Add<ContentUpdater>().InitializeRequest({}, {});
  Wait(2);
  platform.device.isNetworkReachable = true;
  // The first body lacks version_in_store, so it raises no demand although its 2.0.0 is enough for
  // one in the complete answer below. The updater has to go on asking after both.
  for (const char* unusable : {R"({"required_version": "2.0.0"})", "<html>"}) {
    Serve(unusable);
    Wait(2);
  }
  EXPECT_FALSE(*ContentUpdater::_needVersionUpdate);
  Require("2.0.0");
  Wait(2);
  EXPECT_TRUE(*ContentUpdater::_needVersionUpdate);
}

TEST_F(VersionGate, OnlyATextRequestWaitsForASlowAnswer) {
  std::vector<std::string> heard;
  const auto note = [&](const std::string& text) { heard.push_back(text); };
  platform.device.isNetworkReachable = false;
  NetworkHelper::GetCDNDataString(Url(), note, note, false);
  // Nothing is waited for here: offline, the failure callback runs before the request call
  // returns. The exchange also empties the list for the second half.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("No Internet Connection. Exit request."));

  platform.device.isNetworkReachable = true;
  platform.http.Hold(Url());
  NetworkHelper::GetCDNDataString(Url(), note, note, false);
  NetworkHelper::GetCDNData<Json>(
      Url(), [&](const Json&) { note("record"); }, note, false);
  // Both requests are held beyond one second. The record request gives up with the timeout text,
  // while the text request stays open and receives the late body.
  Wait(1.1);
  Serve("{}");
  Tick();
  EXPECT_THAT(heard, ElementsAre("the request timed out", "{}"));
}

}  // namespace
}  // namespace ember

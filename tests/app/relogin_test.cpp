/*
 * Checks how the game settles a difference between the device's progress and the server's: the
 * player chooses, the server's side is taken, or the device's side wins. The fixture enters the
 * town and prepares a server record. HoldProfile puts that record into TorvixProfile, Decide
 * starts the coroutine that acts on a decision, and Whose asks which decision a login would reach.
 * Flushes are barred from Decide until the matter is settled, so several tests look at
 * IsCanToFlush as well as at the coins.
 */
#include <map>
#include <optional>

#include "app/loading/loading.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_text.h"
#include "foundation/coroutine_helper.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/torvix_profile.h"
#include "support/game/town_test.h"
#include "ui/popups/message_box_popup.h"
#include "ui/popups/sync_data_popup.h"

namespace ember {
namespace {

// The tests tell the two sides apart by their coins, so the device must not begin with this amount
// itself.
constexpr int kServerCoins = 1500;
constexpr char kChoice[] = "SyncData/Frame/Body";

/// In the town, with a server profile that the player may take over the device's progress.
class ChoosingProgress : public TownTest {
 public:
  ChoosingProgress() {
    EnterTown();
    server = ResourceData::Default();
    server.Coins = kServerCoins;
    server.Stars = 9;
    server.CurrentMatchThreeLevel = 12;
  }

  // The record is turned into JSON at the moment of the call, so a change made to server
  // afterwards does not reach the profile.
  void HoldProfile() {
    protowire::ProfileMessage profile;
    SceneStateData town;
    (*profile.mutable_save_data())["resources"] = ToJson(server);
    (*profile.mutable_save_data())["objects"] = ToJson(town);
    TorvixProfile::GetInstance().Init(&profile);
  }

  static NetworkTcpManager& Manager() { return **NetworkTcpManager::sharedInstance; }

  // Returns once the routine has started, not when it has finished. The check shows that flushes
  // are barred from that moment, before the player has answered anything.
  void Decide(EServerAction action) {
    CoroutineHelper::Instance().StartRoutine(Manager().LoadNewStateCoroutine(server, "28/12/2026 10:15", action));
    EXPECT_FALSE(Manager().IsCanToFlush());
  }

  /// What a login would decide if the server held `resources`.
  static std::optional<EServerAction> Whose(const ResourceData& resources) {
    // CheckOutOfSync returning false becomes nullopt, meaning that there is nothing to decide; the
    // action is passed on only when it returns true.
    EServerAction action = EServerAction::unknown;
    if (!Manager().CheckOutOfSync(&resources, action)) return std::nullopt;
    return action;
  }

  std::string TextOf(std::string_view path) { return AwaitNode(path).Get<UiText>()->text; }
  static int Coins() { return contexts().playerData.coins().value.Data(); }

  ResourceData server;
};

TEST_F(ChoosingProgress, TheDevicesSideIsSavedAndFlushesGoOn) {
  Decide(EServerAction::choiceDlg);
  AwaitNode(kChoice);
  const std::string body = kChoice;
  EXPECT_EQ(TextOf(body + "/Server/Rows/Coins/Value"), "1500");
  EXPECT_EQ(TextOf(body + "/Server/Rows/Level/Value"), "12");
  EXPECT_EQ(TextOf(body + "/Server/Date/Value"), "28/12/2026 10:15");
  EXPECT_EQ(TextOf(body + "/Local/Rows/Coins/Value"), std::to_string(Coins()));

  // The coins change while the dialog is open, so 777 in the preferences shows that the present
  // value is saved and not the one that the dialog displayed.
  contexts().playerData.ReplaceCoins(777);
  TapNode(body + "/Local/Keep");
  Wait(1);
  EXPECT_FALSE(Scenes().FindNode(kChoice));
  EXPECT_TRUE(Manager().IsCanToFlush());
  EXPECT_EQ(Coins(), 777);
  EXPECT_EQ(Prefs().GetInt("local_coins_last"), 777) << "saved";
}

TEST_F(ChoosingProgress, LeavingPurchasesBehindIsAskedOnceMore) {
  // With purchases on the server's side, keeping the local side first opens a message box. Cancel
  // leaves the choice open, as the second tap on Keep shows, and Confirm settles it.
  server.IsHavePurchases = true;
  Decide(EServerAction::choiceDlg);
  TapNode(std::string(kChoice) + "/Local/Keep");
  EXPECT_EQ(TextOf("MessageBox/Frame/Ribbon/Title"), "Are you sure?");
  TapNode("MessageBox/Frame/Body/Buttons/Cancel");
  TapNode(std::string(kChoice) + "/Local/Keep");
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  Wait(1);
  EXPECT_TRUE(Manager().IsCanToFlush());
  EXPECT_FALSE(Scenes().FindNode(kChoice));
}

TEST_F(ChoosingProgress, TheServersSideWipesNothingUnlessItsProfileCanBeTaken) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> nodes;
    bool isHeld;
  };
  // Each case spoils the takeover differently: the first never calls Init, the second has objects
  // but no resources, and the third has good resources beside a quests text that breaks off inside
  // a JSON array.
  const Case kCases[] = {
      {"no profile", {}, false},
      {"a profile without progress", {{"objects", ToJson(SceneStateData())}}, true},
      {"a profile with a node that cannot be read", {{"resources", ToJson(server)}, {"quests", "[1, 2"}}, true},
  };
  for (const Case& profileCase : kCases) {
    SCOPED_TRACE(profileCase.name);
    // The cases share one TorvixProfile, so each starts with ReinitNeed before it may put in a
    // profile of its own.
    TorvixProfile::GetInstance().ReinitNeed();
    if (profileCase.isHeld) {
      protowire::ProfileMessage profile;
      for (const auto& [name, text] : profileCase.nodes) (*profile.mutable_save_data())[name] = text;
      TorvixProfile::GetInstance().Init(&profile);
    }
    // The file's whole text is compared before and after, so a change to any part of it is
    // noticed. The assertion keeps two failed reads from passing as equal.
    const std::optional<std::string> saved = platform.files.Read(settings.dataFolder + "/data");
    ASSERT_TRUE(saved);
    Decide(EServerAction::choiceDlg);
    TapNode(std::string(kChoice) + "/Server/Keep");
    Wait(2);
    EXPECT_EQ(platform.files.Read(settings.dataFolder + "/data"), saved);
    EXPECT_TRUE(Scenes().Find("main"));
    EXPECT_TRUE(Manager().IsCanToFlush());
    EXPECT_NE(Coins(), kServerCoins);
  }
}

TEST_F(ChoosingProgress, TheServersNewerProgressIsAnnouncedAndTakenByANewStart) {
  HoldProfile();
  contexts().SaveTermsNow = false;  // the reset must accept the terms again itself
  // This box is open when the routine starts, so the announcement has to wait its turn: after
  // three seconds the title is still Earlier, and Progress found comes up once that box is
  // confirmed.
  MessageBoxPopup::ShowMessage("Earlier", "A message that was there first", "OK", nullptr, true);
  Decide(EServerAction::fromServer);
  Wait(3);
  EXPECT_EQ(TextOf("MessageBox/Frame/Ribbon/Title"), "Earlier");
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  Wait(1);
  EXPECT_EQ(TextOf("MessageBox/Frame/Ribbon/Title"), "Progress found");
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");

  TapNode("StartScreen/Play");
  AwaitArrival();
  EXPECT_EQ(Coins(), kServerCoins);
  EXPECT_EQ(contexts().playerData.currentMatch3Level().value, 12);
  EXPECT_EQ(Prefs().GetInt(PlayerDataContext::TermsKey), 1);
  EXPECT_TRUE(contexts().SaveTermsNow);
  EXPECT_TRUE(Manager().IsCanToFlush());
}

TEST_F(ChoosingProgress, ProgressTakenFromTheServerIsNotOfferedAgain) {
  HoldProfile();
  Decide(EServerAction::fromServer);
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  AwaitNode("StartScreen/Play");
  ASSERT_EQ(Coins(), kServerCoins);

  // A login on the new start, before it has saved anything, finds what it took.
  EXPECT_EQ(Whose(server), std::nullopt);
  ResourceData movedOn = server;
  // Only the coins differ, 1600 against the 1500 that were taken, and that is enough for the
  // server's side to win.
  movedOn.Coins += 100;
  EXPECT_EQ(Whose(movedOn), EServerAction::fromServer) << "another device saved since";

  TapNode("StartScreen/Play");
  AwaitArrival();

  // Won here and saved while no server can be reached: the server still holds what was taken, so this device wins.
  contexts().playerData.ReplaceCurrentMatch3Level(13);
  contexts().playerData.Save();
  Wait(1);
  EXPECT_EQ(Whose(server), EServerAction::toServer);
}

TEST_F(ChoosingProgress, AChoiceIsReportedOnceForEachShowing) {
  std::vector<bool> heard;
  // Without a server record, the server's column is expected to show the device's own coins.
  SyncDataPopup::TryToShow(nullptr, "", [&](bool isLocal) { heard.push_back(isLocal); });
  SyncDataPopup& popup = *Scenes().Active().FindFirst<SyncDataPopup>(Among::All);
  EXPECT_EQ(TextOf(std::string(kChoice) + "/Server/Rows/Coins/Value"), std::to_string(Coins()));
  EXPECT_EQ(TextOf(std::string(kChoice) + "/Server/Date/Value"), "");
  // The first call settles this showing with false, and the true right after it goes unheard.
  // Showing the popup again accepts one more answer, so the list ends as false, true.
  popup.OnChoice(false);
  popup.OnChoice(true);
  SyncDataPopup::TryToShow(&server, "", [&](bool isLocal) { heard.push_back(isLocal); });
  popup.OnChoice(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace ember

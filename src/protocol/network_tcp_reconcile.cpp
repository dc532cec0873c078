// The part of `NetworkTcpManager` that decides, after a login, whose progress wins, and carries out what needs the
// player: the notice before the server's progress replaces the device's, and the choice between the two.

#include <memory>

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_manager.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "ui/popups/message_box_popup.h"
#include "ui/popups/sync_data_popup.h"

namespace ember {
namespace {

constexpr float kSceneWaitSeconds = 1;
constexpr float kMessageBoxWaitSeconds = 0.5f;
constexpr float kChoiceWaitSeconds = 0.3f;

bool IsTownActive() { return EqualsIgnoringCase(Scenes().Active().Name(), SceneNames::Game); }

std::string Text(const char* key) { return Contexts::sharedInstance().Localization()->GetText(key, "GUI"); }

/// Drops the device's progress for the server's, through a new login.
void TakeServerProgress() {
  ServerLog::SetMessage("Update Game State From Server");
  Contexts::sharedInstance().shared.loading().value->LoadNewState(false);
}

void KeepDeviceProgress() {
  ServerLog::SetMessage("Update Game State From Server");
  Contexts::sharedInstance().playerData.ReplaceConvertProfile(SyncDirection::NotSync);
}

/// Where a showing of the choice stands. The popup's callback may outlive the routine.
enum class Choice { Open, Taken, AskAgain };

void Decide(const std::shared_ptr<Choice>& choice, bool isLocalProfile) {
  *choice = Choice::Taken;
  isLocalProfile ? KeepDeviceProgress() : TakeServerProgress();
}

/// Progress that was paid for is never overwritten without a second question.
void OnChoice(const std::shared_ptr<Choice>& choice, bool isServerPaid, bool isLocalProfile) {
  if (*choice != Choice::Open) return;
  const bool losesPurchases = isLocalProfile ? isServerPaid : NetworkTcpManager::IsHaveLocalPurchases();
  if (!losesPurchases) return Decide(choice, isLocalProfile);
  const bool isAsked = MessageBoxPopup::ShowMessageTwoBtns(
      Text("alert_have_purchases_title"), Text("alert_have_purchases_desc"), Text("alert_have_purchases_button_yes"),
      Text("alert_have_purchases_button_no"), [choice, isLocalProfile] { Decide(choice, isLocalProfile); },
      [choice] { *choice = Choice::AskAgain; });
  if (!isAsked) *choice = Choice::AskAgain;
}

}  // namespace

bool NetworkTcpManager::CheckOutOfSync(const ResourceData* serverResources, EServerAction& action) const {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // The questions are asked in turn and the first that holds decides, so two with the same answer stay apart.
  // NOLINTBEGIN(bugprone-branch-clone)
  if (!serverResources) {
    action = EServerAction::toServer;
  } else if (player.hasGlobalVersionData() && player.globalVersionData().value != serverResources->GlobalVersion) {
    // The newer save format wins whatever it holds.
    action = serverResources->GlobalVersion > player.globalVersionData().value ? EServerAction::fromServer
                                                                               : EServerAction::toServer;
  } else if (!NetworkHelper::HasLocalSyncComponents() || !Prefs().HasKey(NetworkHelper::kSaveWasHereKey)) {
    action = EServerAction::fromServer;
  } else if (!NetworkHelper::IsUnSyncComponents(*serverResources)) {
    return false;
  } else if (NetworkHelper::IsOnlyMyProgress(*serverResources)) {
    action = EServerAction::toServer;
  } else if (Prefs().GetInt(NetworkHelper::kCorrectFlushKey, 0) == 1) {
    // This device's last change reached the server, so the server's difference was made elsewhere.
    action = EServerAction::fromServer;
  } else {
    action = EServerAction::choiceDlg;
  }
  // NOLINTEND(bugprone-branch-clone)
  return true;
}

Routine NetworkTcpManager::LoadNewStateCoroutine(std::optional<ResourceData> serverResources, std::string lastDate,
                                                 EServerAction action) {
  EnterCoroutine();
  do {
    co_await Seconds{kSceneWaitSeconds};
  } while (!IsTownActive());

  if (action == EServerAction::fromServer) {
    while (MessageBoxPopup::IsActive()) co_await Seconds{kMessageBoxWaitSeconds};
    const bool isShown = MessageBoxPopup::ShowMessage(Text("need_sync_dlg_title"), Text("need_sync_dlg_body"),
                                                      Text("need_sync_dlg_btn"), TakeServerProgress, true);
    if (!isShown) TakeServerProgress();
    co_return;
  }

  const bool isServerPaid = serverResources && IsHaveServerPurchases(*serverResources);
  while (true) {
    auto choice = std::make_shared<Choice>(Choice::Open);
    const bool isShown = SyncDataPopup::TryToShow(
        serverResources ? &*serverResources : nullptr, lastDate,
        [choice, isServerPaid](bool isLocalProfile) { OnChoice(choice, isServerPaid, isLocalProfile); });
    if (!isShown) {
      ServerLog::SetMessage("SyncDataPopup.TryToShow not found!");
      co_return;
    }
    while (*choice == Choice::Open) co_await Seconds{kChoiceWaitSeconds};
    if (*choice == Choice::Taken) co_return;
  }
}

bool NetworkTcpManager::IsHaveLocalPurchases() { return PlayerDataContext::IsHavePurchasing(); }

bool NetworkTcpManager::IsHaveServerPurchases(const ResourceData& serverResources) {
  return serverResources.IsHavePurchases;
}

}  // namespace ember

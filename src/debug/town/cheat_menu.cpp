/*
 * Carries out the controls of the developers' cheat window, each a method listed as an action in
 * Describe. Number fields are read through cheat_input, and a text that fails there changes
 * nothing. The effects land on the shared contexts, the network session, the social plugin or the
 * scene loader; the last three may be absent and are tested before use. The toggles rewrite their
 * own labels, while OnUpdate keeps the two account buttons in step with the profile.
 */
#include "debug/town/cheat_menu.h"

#include <algorithm>
#include <optional>

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "app/town/night/night_behaviour_collection.h"
#include "app/town/night_manager.h"
#include "debug/town/chapter_reset.h"
#include "debug/town/cheat_input.h"
#include "debug/town/debug_panel_meta.h"
#include "economy/return_bonus/return_reward_window.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/ui_text.h"
#include "foundation/paths.h"
#include "foundation/registries/prefab_object.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/data_types.h"
#include "protocol/ab_test_message.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_requests.h"
#include "protocol/torvix_profile.h"
#include "puzzle/board/session/m3_controller.h"
#include "social/ab_tests/ab_testing_custom.h"
#include "social/network/facebook_manager.h"
#include "town/characters/characters_helper.h"
#include "ui/buttons/common_popup_button.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

/// The command that the remote-call test sends, as the server would push it.
constexpr std::int64_t kTestCommandId = 203;
constexpr const char* kTestCommand = "AuthOtherDevices";
/// The night's daylight while the developer's night is on.
constexpr Rgba kCheatNight{0, 0, 0, 0.5f};
/// The replay that the puzzle plays when no name is typed: the latest recording.
constexpr const char* kLastReplay = "last";

// An unset field counts like a text that is no whole number: the caller gets nothing and leaves
// its value alone. " 250 " gives 250, "2.5" gives nothing.
std::optional<int> WholeNumberOf(const Ref<UiTextInput>& field) {
  return field ? cheat_input::WholeNumber(field->text) : std::nullopt;
}

NetworkTcpManager* Session() { return NetworkTcpManager::sharedInstance->Get(); }

// Two things can be missing, the plugin component and the manager inside it; both come back as
// null.
FacebookManager* Social(const Contexts& contexts) {
  const PluginsContext& plugins = contexts.plugins;
  return plugins.hasFacebook() ? plugins.facebook().value.get() : nullptr;
}

}  // namespace

CheatMenu::CheatMenu() : _contexts(Contexts::sharedInstance()) {}

void CheatMenu::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("levelNumText", levelNumText);
  fields("replayName", replayName);
  fields("moneyAmountText", moneyAmountText);
  fields("starsAmountText", starsAmountText);
  fields("heartsAmountText", heartsAmountText);
  fields("boostersAmountText", boostersAmountText);
  fields("chapterNumberText", chapterNumberText);
  fields("dayNumberText", dayNumberText);
  fields("daysAwayText", daysAwayText);
  fields("timeScale", timeScale);
  fields("FakeSocialId", FakeSocialId);
  fields("_devContentText", _devContentText);
  fields("_devLogsText", _devLogsText);
  fields("_fbLoginBtn", _fbLoginBtn);
  fields("_fbUnLoginBtn", _fbUnLoginBtn);
  fields.Action("SetTheMoney", this, &CheatMenu::SetTheMoney);
  fields.Action("SetStars", this, &CheatMenu::SetStars);
  fields.Action("SetHearts", this, &CheatMenu::SetHearts);
  fields.Action("AddBoosters", this, &CheatMenu::AddBoosters);
  fields.Action("GetDailyBonus", this, &CheatMenu::GetDailyBonus);
  fields.Action("SetDaysAway", this, &CheatMenu::SetDaysAway);
  fields.Action("SetTimeScale", this, &CheatMenu::SetTimeScale);
  fields.Action("SetNight", this, &CheatMenu::SetNight);
  fields.Action("WheelOfFortune", this, &CheatMenu::WheelOfFortune);
  fields.Action("ToggleDevContent", this, &CheatMenu::ToggleDevContent);
  fields.Action("ToggleDevLog", this, &CheatMenu::ToggleDevLog);
  fields.Action("ABTestEnable", this, &CheatMenu::ABTestEnable);
  fields.Action("ABTestDisable", this, &CheatMenu::ABTestDisable);
  fields.Action("AddStreamGRPC", this, &CheatMenu::AddStreamGRPC);
  fields.Action("TestKeyValue", this, &CheatMenu::TestKeyValue);
  fields.Action("TestRPCToServer", this, &CheatMenu::TestRPCToServer);
  fields.Action("SocketClose", this, &CheatMenu::SocketClose);
  fields.Action("ResetAuth", this, &CheatMenu::ResetAuth);
  fields.Action("PlayQuest", this, &CheatMenu::PlayQuest);
  fields.Action("ShowPlayMatch3", this, &CheatMenu::ShowPlayMatch3);
  fields.Action("ShowReplay", this, &CheatMenu::ShowReplay);
  fields.Action("EnableDebugPanel", this, &CheatMenu::EnableDebugPanel);
  fields.Action("KillCharacters", this, &CheatMenu::KillCharacters);
  fields.Action("LoadNewState", this, &CheatMenu::LoadNewState);
  fields.Action("SaveTest", this, &CheatMenu::SaveTest);
  fields.Action("FBImitationLogin", this, &CheatMenu::FBImitationLogin);
  fields.Action("FBFakeUnLogin", this, &CheatMenu::FBFakeUnLogin);
  fields.Action("DisableFBOverride", this, &CheatMenu::DisableFBOverride);
}

void CheatMenu::OnStart() {
  UpdateDevContentText();
  UpdateDevLogsText();
  CheckFBButtonsState();
}

void CheatMenu::UpdateDevContentText() {
  if (_devContentText) _devContentText->text = std::string("Content:\n") + (Contexts::IsDevContent() ? "DEV" : "PROD");
}

void CheatMenu::UpdateDevLogsText() {
  if (_devLogsText) _devLogsText->text = std::string("Dev Logs: ") + (Contexts::IsDevLogs() ? "ON" : "OFF");
}

// The login button should be active exactly when no account is linked, so equal values mean that
// the pair is out of date. Once an id arrives while the button is still shown, true meets true and
// both buttons are switched.
void CheatMenu::OnUpdate() {
  // A link is answered before the profile that names the account comes back, so the buttons follow the profile.
  if (_fbLoginBtn && _fbLoginBtn->IsActiveSelf() == IsLinked()) CheckFBButtonsState();
}

bool CheatMenu::IsLinked() { return !TorvixProfile::GetInstance().fbID.empty(); }

void CheatMenu::CheckFBButtonsState() {
  const bool isLinked = IsLinked();
  if (_fbLoginBtn) _fbLoginBtn->SetActive(!isLinked);
  if (_fbUnLoginBtn) _fbUnLoginBtn->SetActive(isLinked);
}

// The counters are written in place, as a developer's fix that nothing else needs to hear about.

void CheatMenu::SetTheMoney() {
  // Replaces the balance rather than adding to it: "500" makes it 500, whatever it was. Unlike
  // AddBoosters, this does not save.
  if (const std::optional<int> coins = WholeNumberOf(moneyAmountText)) _contexts.playerData.coins().value = *coins;
}

void CheatMenu::SetStars() {
  if (const std::optional<int> stars = WholeNumberOf(starsAmountText)) _contexts.playerData.stars().value = *stars;
}

void CheatMenu::SetHearts() {
  if (const std::optional<int> lives = WholeNumberOf(heartsAmountText)) _contexts.playerData.lives().value = *lives;
}

// Walks a copied list of shared pointers, so each info also stays alive while ChangeLock works on
// the original.
void CheatMenu::AddToEveryBooster(BoosterData& boosters, int amount) {
  // A copy: unlocking may add to the list.
  const std::vector<std::shared_ptr<BoosterInfo>> infos = boosters.Infos;
  for (const std::shared_ptr<BoosterInfo>& info : infos) {
    if (info->IsUnlocked) {
      info->AddAmount(amount);
    } else {
      boosters.ChangeLock(info->Id, true, amount);
    }
  }
}

void CheatMenu::AddBoosters() {
  const std::optional<int> amount = WholeNumberOf(boostersAmountText);
  PlayerDataContext& player = _contexts.playerData;
  // The component may exist while its pointer is still empty, so both are tested before the
  // pointer is followed.
  if (!amount || !player.hasBoosterData() || !player.boosterData().value) return;
  AddToEveryBooster(*player.boosterData().value, *amount);
  // A level of the boosters' lessons takes their locks from the saved file as it starts: the unlock must be there.
  player.Save(DataTypes::Resources);
}

// With index 4 the steps are 3, unclaimed, 4; a missing index counts as 0 and goes to -1 and back.
// The claim is cleared in between, so it is already open when the index returns.
void CheatMenu::ReofferDailyBonus(Contexts& contexts) {
  PlayerDataContext& player = contexts.playerData;
  const int index = player.hasDailyBonusIndex() ? player.dailyBonusIndex().rewardIndex : 0;
  // Two replacements of the index, so that whoever reacts to it hears of a change, and it ends where it was.
  player.ReplaceDailyBonusIndex(index - 1);
  player.ReplaceDailyBonusClaimed(false);
  player.ReplaceDailyBonusIndex(player.dailyBonusIndex().rewardIndex + 1);
}

void CheatMenu::GetDailyBonus() {
  *DailyBonusCheat = true;
  // The flag is raised before this call, so that whatever reacts to the index change already finds
  // it set.
  ReofferDailyBonus(_contexts);
}

// Stores a moment that many days before the clock's present: 3 typed at noon on the 10th gives
// noon on the 7th. Key and pattern are the reward window's own and must stay so for it to read the
// value.
void CheatMenu::SetDaysAway() {
  const std::optional<int> days = WholeNumberOf(daysAwayText);
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  if (!days || !clock) return;
  const DateTime moment = clock->Now() - TimeSpan::FromDays(*days);
  _contexts.playerData.SetStringValue(ReturnRewardWindow::kTimerKey, moment.Format(ReturnRewardWindow::kMomentPattern));
}

// Below zero is raised to zero, so "-2" stops scaled time, while "0.5" halves its speed. A text
// that is no finite number leaves the scale alone.
void CheatMenu::SetTimeScale() {
  const std::optional<float> scale = timeScale ? cheat_input::Number(timeScale->text) : std::nullopt;
  if (scale) GameTime::SetScale(std::max(0.0f, *scale));
}

// The night camera's node tells whether night is on: if it is active everything goes off,
// otherwise on. A part added to the night must be switched in both branches. The node collection
// is optional, and the manager and camera switch without it.
void CheatMenu::SetNight() {
  const InputContext& input = _contexts.input;
  NightManager* night = input.hasNightManager() ? input.nightManager().value.Get() : nullptr;
  if (!night || !night->NightCamera) return EngineLog::Warning("The town has no night to switch");
  NightBehaviourCollection* nodes =
      input.hasNightBehaviourCollection() ? input.nightBehaviourCollection().value.get() : nullptr;
  Node& camera = night->NightCamera->GetNode();
  if (camera.IsActive()) {
    if (nodes) nodes->TurnOff();
    night->SetEnabled(false);
    camera.SetActive(false);
    return;
  }
  if (nodes) nodes->TurnOn();
  night->SetEnabled(true);
  camera.SetActive(true);
  night->NightCamera->background = kCheatNight;
}

// The panel, its left part and the prefab are tested before anything is created, so a refusal
// leaves no node behind. Each press that passes creates one more button.
void CheatMenu::WheelOfFortune() {
  const Ref<TopPanel> panel = TopPanel::Of(_contexts);
  const PrefabObject& prefab = _contexts.PrefabManager().ById(WheelOfFortuneButtonPrefabId);
  if (!panel || !panel->LeftPanel || !prefab.GameObject) {
    return EngineLog::Warning("The wheel of fortune's button has no place in the top panel");
  }
  Node& node = prefab.GameObject->Instantiate(panel->LeftPanel.Get());
  CommonPopupButton& button = node.Require<CommonPopupButton>();
  button.Inject(_contexts);
  button.Entity->AddButtonInstance(node);
  button.Entity->SetOpen(true);
}

// The label is rewritten after the switch, because it reads the state back from Contexts.
void CheatMenu::ToggleDevContent() {
  Contexts::SetDevContent(!Contexts::IsDevContent());
  UpdateDevContentText();
}

void CheatMenu::ToggleDevLog() {
  Contexts::SetDevLogs(!Contexts::IsDevLogs());
  UpdateDevLogsText();
}

void CheatMenu::ABTestEnable() { ABTestingCustom::GetInstance().ActivateTest(ABTestNamed(kTestABTestId).get()); }

void CheatMenu::ABTestDisable() { ABTestingCustom::GetInstance().DeActivateTest(); }

void CheatMenu::AddStreamGRPC() {
  if (NetworkTcpManager* session = Session()) session->StartStream();
}

// Writes one value of each kind and logs what is read back: "value string", 333 and 444 when the
// round trip works. The three keys are not removed afterwards.
void CheatMenu::TestKeyValue() {
  PlayerDataContext& player = _contexts.playerData;
  player.SetStringValue("test111", "value string");
  player.SetIntValue("test222", 333);
  player.SetFloatValue("test333", 444.0f);
  EngineLog::Message(fmt::format("Key values read back: {}, {}, {}", player.GetStringValue("test111", {}),
                                 player.GetIntValue("test222", 0), player.GetFloatValue("test333", 0)));
}

void CheatMenu::TestRPCToServer() { ServerRequests::SendCommand(kTestCommandId, kTestCommand); }

void CheatMenu::SocketClose() {
  if (NetworkTcpManager* session = Session()) session->SocketCloseForce();
}

void CheatMenu::ResetAuth() {
  if (NetworkTcpManager* session = Session()) session->ReAuthWithOtherUID(-1);
}

// Nothing is trimmed: "1" starts afresh whatever the day says, while " 1" is refused. An unset
// field counts as empty text, so chapter "2" without a day is refused too.
void CheatMenu::PlayQuest() {
  const std::string chapter = chapterNumberText ? chapterNumberText->text : std::string();
  const std::string day = dayNumberText ? dayNumberText->text : std::string();
  switch (ChapterReset::Prepare(_contexts, chapter, day)) {
    // Both outcomes come after the saves are wiped, so the game must start again at once rather
    // than run on with its old state.
    case ChapterReset::Outcome::Afresh:
    case ChapterReset::Outcome::Stored:
      return ChapterReset::StartAgain();
    // Prepare has changed nothing in these cases, so the town and this window simply go on.
    case ChapterReset::Outcome::Refused:
    case ChapterReset::Outcome::Missing:
      return;
  }
}

void CheatMenu::ShowPlayMatch3() {
  const std::optional<int> level = WholeNumberOf(levelNumText);
  if (!level) return;
  // The level is set before the popup opens, as ShowPopup is given no level of its own.
  Contexts::SetMatch3Level(*level);
  // As the play button opens it: with the level's goals and whether it is hard.
  M3Controller::ShowPopup();
}

// Only an empty field means the latest recording; a field of blanks is checked as a name and
// refused.
void CheatMenu::ShowReplay() {
  const std::string typed = replayName ? replayName->text : std::string();
  const std::string name = typed.empty() ? kLastReplay : typed;
  // The name is looked up in the replay folder, and must not lead out of it.
  if (!cheat_input::IsPlainFileName(name)) {
    return EngineLog::Warning(fmt::format("A replay is named by a plain file name: \"{}\" is refused", name));
  }
  const SharedContext& shared = _contexts.shared;
  // Tested before the preference is written, so a press that cannot load leaves no replay name
  // behind.
  if (!shared.hasLoading() || !shared.loading().value) return EngineLog::Warning("No scene can be loaded now");
  // The load call carries no replay name, so the preference hands it over and must be written
  // first.
  Prefs().SetString(Paths::LoadingReplayKey, name);
  shared.loading().value->Load(SceneNames::Match3, false);
  // The level takes the screen; the town is found as it was left, without the window.
  GetNode().SetActive(false);
}

// Asks for Among::All because a panel that is switched off must still be found to be switched on
// again. At most one panel under each root is flipped.
void CheatMenu::EnableDebugPanel() {
  for (Node* root : Scenes().Active().Roots()) {
    if (DebugPanelMeta* panel = root->GetInChildren<DebugPanelMeta>(Among::All)) {
      Node& node = panel->GetNode();
      node.SetActive(!node.IsActive());
    }
  }
}

void CheatMenu::KillCharacters() { CharactersHelper::KillEntities(_contexts); }

// Without a loader the press does nothing; unlike ShowReplay, it logs no warning.
void CheatMenu::LoadNewState() {
  if (_contexts.shared.hasLoading() && _contexts.shared.loading().value) {
    _contexts.shared.loading().value->LoadNewState(false);
  }
}

void CheatMenu::SaveTest() { _contexts.playerData.Save(); }

// Links the number in FakeSocialId, turned into text, as an account's id. The buttons are not
// touched here: they change when the profile gets its id, which OnUpdate notices.
void CheatMenu::FBImitationLogin() {
  if (FacebookManager* social = Social(_contexts)) social->LinkFbProfile(std::to_string(FakeSocialId));
}

// The buttons follow once the profile's id is empty again.
void CheatMenu::FBFakeUnLogin() {
  if (FacebookManager* social = Social(_contexts)) social->LogOutServer();
}

void CheatMenu::DisableFBOverride() {
  if (FacebookManager* social = Social(_contexts)) social->CheatOverrideDisable = true;
}

}  // namespace ember

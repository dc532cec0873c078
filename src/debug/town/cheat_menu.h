/// The developers' window of the town: each control is a button bound to one operation, and takes its value from a
/// text field of the window. A value that does not read as what the control asks for changes nothing.
///
/// The window is hidden until `Cheats` sees its hidden sequence of clicks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class BoosterData;
class Contexts;
class UiText;
class UiTextInput;

class CheatMenu final : public Behaviour {
 public:
  static constexpr const char* WheelOfFortuneButtonPrefabId = "WheelOfFortune_button";
  /// The A/B test that the enable control switches on.
  static constexpr const char* kTestABTestId = "ABTest1";

  /// The last menu made; check that it still exists.
  static inline RunLocal<Ref<CheatMenu>> instance;
  /// Set by the window's daily-bonus control: the daily bonus then comes at any level, until the game ends.
  static inline RunLocal<bool> DailyBonusCheat;

  CheatMenu();

  // The fields that the controls read.
  Ref<UiTextInput> levelNumText;
  Ref<UiTextInput> replayName;
  Ref<UiTextInput> moneyAmountText;
  Ref<UiTextInput> starsAmountText;
  Ref<UiTextInput> heartsAmountText;
  Ref<UiTextInput> boostersAmountText;
  Ref<UiTextInput> chapterNumberText;
  Ref<UiTextInput> dayNumberText;
  Ref<UiTextInput> daysAwayText;
  Ref<UiTextInput> timeScale;

  /// The social account that the fake login links, by its number.
  std::int64_t FakeSocialId = 0;

  /// Adds `amount` to every booster of the inventory; a locked one is unlocked, and keeps what it had.
  static void AddToEveryBooster(BoosterData& boosters, int amount);
  /// Moves the daily bonus on to today's gift again, unclaimed, as if the day had just changed.
  static void ReofferDailyBonus(Contexts& contexts);

  void UpdateDevContentText();
  void UpdateDevLogsText();
  /// Shows the fake social login or logout, whichever the server's profile calls for.
  void CheckFBButtonsState();
  /// Whether the server's profile names a social account.
  static bool IsLinked();

  // The controls.
  void SetTheMoney();
  void SetStars();
  void SetHearts();
  void AddBoosters();
  void GetDailyBonus();
  void SetDaysAway();
  void SetTimeScale();
  void SetNight();
  void WheelOfFortune();
  void ToggleDevContent();
  void ToggleDevLog();
  void ABTestEnable();
  void ABTestDisable();
  void AddStreamGRPC();
  void TestKeyValue();
  void TestRPCToServer();
  void SocketClose();
  void ResetAuth();
  void PlayQuest();
  void ShowPlayMatch3();
  void ShowReplay();
  void EnableDebugPanel();
  void KillCharacters();
  void LoadNewState();
  void SaveTest();
  void FBImitationLogin();
  void FBFakeUnLogin();
  void DisableFBOverride();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override { *instance = *this; }
  void OnStart() override;
  void OnUpdate() override;

  Contexts& _contexts;
  Ref<UiText> _devContentText;
  Ref<UiText> _devLogsText;
  Ref<Node> _fbLoginBtn;
  Ref<Node> _fbUnLoginBtn;
};

}  // namespace ember

/// The choice between the progress on the device and the progress on the server, when both have changed since they
/// last agreed. It waits, inactive, in the town's scene, and comes and goes by its own timelines.
///
/// A choice is reported once for each showing; taps while it hides are ignored.
#pragma once

#include <functional>
#include <string>

#include "ui/popups/base_playable.h"

namespace ember {

class UiButton;
class UiText;
struct ResourceData;

/// One side's level, coins and stars, and the button that keeps them.
struct SyncDataUIElement {
  Ref<UiText> levels;
  Ref<UiText> coins;
  Ref<UiText> stars;
  Ref<UiButton> button;

  /// As plain decimal numbers.
  void SetLevels(int value);
  void SetCoins(int value);
  void SetStars(int value);
  const Ref<UiButton>& GetButton() const { return button; }

  void Describe(Fields& fields);
};

class SyncDataPopup final : public BasePlayable {
 public:
  /// True for the device's progress, false for the server's.
  using ChoiceCallback = std::function<void(bool isLocalProfile)>;

  /// Shows the popup of the active scene, and returns false when it has none. Without server data both panels show
  /// the device's values.
  static bool TryToShow(const ResourceData* serverData, const std::string& date, ChoiceCallback callback);

  SyncDataUIElement serverData;
  SyncDataUIElement localData;
  Ref<UiText> lastDateText;
  ChoiceCallback onChoise;

  void SetServerResources(const ResourceData* data);
  void SetLocalLevels(int value) { localData.SetLevels(value); }
  void SetLocalCoins(int value) { localData.SetCoins(value); }
  void SetLocalStars(int value) { localData.SetStars(value); }
  void SetServerLevels(int value) { serverData.SetLevels(value); }
  void SetServerCoins(int value) { serverData.SetCoins(value); }
  void SetServerStars(int value) { serverData.SetStars(value); }
  void SetServerTime(const std::string& unix_time);

  /// Reports the choice, once, and hides.
  void OnChoice(bool local);

  void Show() override;
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ShowDeviceValues(SyncDataUIElement& panel) const;

  bool _isChosen = false;
};

}  // namespace ember

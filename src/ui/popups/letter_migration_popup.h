/// The letter to a player whose save is of an older generation. It waits, inactive, in the town's scene, and has two
/// layouts: plain news, and the offer of a fresh start with its rewards.
#pragma once

#include <string>
#include <vector>

#include "economy/reward_type.h"
#include "engine/graphics/sprite_ref.h"
#include "ui/popups/scene_dialog.h"

namespace ember {

class UiButton;
class UiImage;
class UiText;
struct MigrationReward;

struct RewardLocalKey {
  RewardType type{};
  /// Of the category "Local".
  std::string localizationKey;

  void Describe(Fields& fields);
};

class LetterRewardItem final : public Behaviour {
 public:
  Ref<UiImage> rewardImage;
  Ref<UiText> rewardText;

  void SetSprite(SpriteRef sprite);
  void SetText(std::string text);
  void Describe(Fields& fields) override;
};

class LetterMigrationPopup final : public SceneDialog {
 public:
  /// That of the active scene, or null.
  static LetterMigrationPopup* GetInstanceMessageBox() { return FindInActiveScene<LetterMigrationPopup>(); }
  static bool IsActive() { return IsShowing(GetInstanceMessageBox()); }

  /// Both throw `MissingError` when the active scene has no letter.
  static bool ShowSimply(Action onClose, bool isCloseOnCLick);
  /// Offers a fresh start, which `onClose` accepts and `onCloseCancel` declines.
  static bool ShowHard(Action onClose, Action onCloseCancel);

  Ref<Node> SimplePlacement;
  Ref<Node> HardPlacement;
  /// Confirms the news and declines the offer.
  Ref<UiButton> CloseButton;
  /// Of the category "GUI".
  std::string HourKey;
  std::vector<RewardLocalKey> RewardNameLocalKeys;

  void DisableRewardItems();
  /// Rewards beyond the last line are left out.
  void ShowRewardItems(const std::vector<MigrationReward>& rewards);

  void Describe(Fields& fields) override;

 private:
  static LetterMigrationPopup& RequireLetter();

  void OnCreate() override;
  void Present(bool isHard);
  std::vector<LetterRewardItem*> RewardItems() const;
  std::string RewardText(const MigrationReward& reward) const;

  bool IsHard = false;
};

}  // namespace ember

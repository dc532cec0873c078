/// The popup between the player and a puzzle level: the level's number (in a look of its own for a hard level), its
/// goals, the three pre-level booster slots, the video offers and the start button. From the town the start button
/// opens the puzzle; inside the puzzle it plays the level again.
///
/// Whoever opens it calls `Init` first, which may come before the view was ever shown. Starting takes no life and
/// spends no booster: the level's start reads the marks that the slots leave in the booster data.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "economy/video_type.h"
#include "social/analytics/analytics_vocabulary.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class BlockAdButton;
class Match3LevelInfoReskin;
class PreboosterInfo;
class UiButton;
class UiImage;
class UiText;
struct Reward;

class Match3LevelInfoPopup final : public BasePopup {
 public:
  static constexpr const char* DifficultKey = "DifficultKey";
  static constexpr const char* ZivaverTutorImgId = "tutor_Zivaver";

  Ref<Node> _startTextObj;
  Ref<Node> _restartTextObj;
  Ref<UiText> LevelNumber;
  Ref<Node> GoalRoot;
  Ref<BaseButton> PlayButton;
  Ref<UiButton> WatchAdButton;
  Ref<UiButton> WatchAdButtonDouble;
  Ref<UiButton> WatchAdButtonOneMore;
  /// The cross with the bomb, the riddle and the two airplanes, in this order: each goes with its endless timer.
  std::vector<Ref<PreboosterInfo>> PresessionBoosters;
  Ref<Match3LevelInfoReskin> ReskinSource;
  Ref<UiImage> Background;
  Ref<UiImage> TargetsBackground;
  Ref<UiImage> Headline;
  /// The format of the title, with "{0}" for the number.
  std::string LevelNumberKey;

  /// Takes the goal views over, in their order and with their local places.
  void Init(int level, bool isHard, std::span<Node* const> goals);
  /// Runs at the end of every closing, until another is set.
  void SetCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }

  void OnStartButtonClick(BaseButton& button);
  void OnWatchAdClick();
  void OnWatchAdClickReward();
  void OnWatchAdClickOneMore();

  /// The answers of the videos.
  void X2Rewarded();
  void SetOneMoreMove();
  void DisableX2Btn();
  void DisableOneMore();
  void DisableWatchBtn();
  /// Lends the booster of a video's reward for the coming level; other rewards are passed over.
  void GetReward(const Reward& reward);

  bool IsX2Available() const;
  bool IsOneMoreMoveAvailable() const;
  void ReskinWindow(bool isHard);
  void CheckForTutor();
  void ClearAllHints();

  /// The title for a level, as `LevelNumberKey` and the difficulty make it.
  std::string Title() const;
  bool IsTutorOn() const { return _isTutorOn; }

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void DoEnable() override;
  void OnCloseAction() override;
  void OnUpdate() override;

  void RefreshInfiniteTimers();
  void StartPreboosterTutor(const PreboosterInfo& slot);
  void BlockButtons(bool state, const PreboosterInfo* slot);
  void UnlockBooster(const std::string& key, int tutorRewardAmount);
  void ClearTutor();
  void StartVideo(ADType type, const char* placement, VideoType video);
  void HideVideoButtons();

  bool _isHard = false;
  int _levelNumber = 0;
  std::function<void()> _closeCallback;
  Ref<BlockAdButton> _blockAdButton;
  Ref<BlockAdButton> _blockAdButtonReward;
  Ref<BlockAdButton> _blockAdButtonOneMore;
  Ref<Node> _x2Place;
  Ref<Node> _oneMorePlace;
  bool _isTutorOn = false;
};

}  // namespace ember

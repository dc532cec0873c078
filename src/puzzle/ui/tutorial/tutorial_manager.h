/// The puzzle scene's teacher. On chosen levels it shows with a finger which two cells to swap when the moves left
/// reach a chosen count, and may block everything else until the move is made. On a booster's unlock level it makes
/// the booster's button available, gives the player free boosters of that kind once, and unlocks the booster for good
/// when the step ends; the unlock is written to the booster-tutorial file and saved, so that a restart of the level
/// does not give them again. At each level start it unlocks every booster whose level lies behind the player, and it
/// blocks and unblocks the booster buttons for dialogues and for the level rule.
///
/// The levels, the unlocks and the buttons are scene data.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/routines/routine.h"
#include "persistence/booster_type.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ABooster;
class BoosterData;
class RewardsCommonCollection;
class TutorMessagePopup;
class UiButton;

class TutorialManager final : public Match3Root {
 public:
  /// When a booster unlocks.
  struct DetailedUnlockInfo {
    BoosterType type = BoosterType::Unknown;
    int unlockOnLevel = 0;
    int unlockOnMove = 0;
    bool isCompleted = false;
    /// Whether the booster's button, pressed in its tutorial, shows the finger from one cell to the other.
    bool showFingerAnimation = false;
    Vec2i moveFingerFrom{0, 0};
    Vec2i moveFingerTo{0, 0};

    void Describe(Fields& fields);
  };

  struct BoostersUnlockInfo {
    std::vector<DetailedUnlockInfo> BoostersUnlockInfos;

    void Describe(Fields& fields);
  };

  /// The help shown when the moves left reach `helpOnMove`.
  struct TutorialStep {
    int helpOnMove = 0;
    /// Every other cell and the booster buttons wait for the move.
    bool blockInput = false;

    void Describe(Fields& fields);
  };

  struct TutorialBlock {
    int levelValue = 0;
    std::vector<TutorialStep> tutorSteps;

    /// The first step for that many moves left, or null.
    const TutorialStep* GetTutorOnCurrentMove(int currentMove) const;
    void Describe(Fields& fields);
  };

  /// A booster bar's button and the booster it is for.
  struct BoosterButtonEntry {
    BoosterType type = BoosterType::Unknown;
    Ref<UiButton> button;

    void Describe(Fields& fields);
  };

  BoostersUnlockInfo BoostersTutorInfo;
  std::vector<TutorialBlock> tutorOnLevels;
  /// The buttons that blocking affects; a lifted button goes back to its place in this list.
  std::vector<Ref<UiButton>> UIButtons;
  std::vector<BoosterButtonEntry> BoosterButtons;
  /// Keeps a lifted booster's place in the bar.
  Ref<Node> FakeBooster;
  /// The move help's finger, on the board.
  Ref<Node> helpFinger;
  Ref<TutorMessagePopup> TutorMessageWindow;
  AssetRef<RewardsCommonCollection> RewardsCollection{"config/RewardsCommon"};
  float _xOffset = 1;
  float _yOffset = 0.2f;
  float _animTime = 0.9f;
  float _fingerDefaultScaleValue = 1;
  float _fingerTappedScaleValue = 0.85f;
  bool _autohide = true;

  /// The level has a move help or a booster unlock that is due.
  bool haveTutorOnLvl = false;
  /// A tutorial step or a dialogue runs: the turn skips its reactions.
  bool tutorStepIsActive = false;

  bool IsMoveTutorOnCurrentLvl(int level) const { return GetTutorLvl(level) != nullptr; }
  const TutorialBlock* GetTutorLvl(int level) const;
  /// Whether a booster unlock is due on the level; an entry whose booster is unlocked already is marked done.
  bool IsUnlockBoosterOnCurrentLvl(int level);
  /// The first entry for the level, done or not.
  DetailedUnlockInfo* GetBoosterUnlockInfo(int level);
  /// Unlocks every booster of the list that unlocks below `level`.
  void BoostersAvailabilityCheck(int level);

  void ShowMoveHelp(Vec2i slotFrom, Vec2i slotTo);
  void HideHelp();
  void ShowBoosterTutor(DetailedUnlockInfo& info);
  /// Blocks or frees the bar's buttons; while `KeepOnlyBoosterFree` names one, the others stay blocked.
  void BlockBoosterButtons(bool block);
  bool AreBoosterButtonsBlocked() const { return _boosterButtonsBlocked; }
  /// While a lesson teaches one booster, every other button of the bar stays blocked: another booster chosen then
  /// would take the board from the lesson, which waits for its own. Null frees them again.
  void KeepOnlyBoosterFree(UiButton* button);
  UiButton* GetBoosterBtn(BoosterType type) const;
  int GetIndexBoosterButton(BoosterType type) const;
  void ShowTutorMessage(bool state);
  void DialogueHandler(bool isStarted);

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void AnimateMoveHelp(Vec2i from, Vec2i to);
  Vec3 FingerPoint(Vec2i cell) const;
  Routine AutoStopHelping();
  /// Unlocks the booster in `taught`, the stock that the lesson gave its free boosters to, once the step ends.
  Routine WaitingForTutorToComplete(DetailedUnlockInfo* info, std::string id, std::shared_ptr<BoosterData> taught);
  /// The template's tutorial reward, or its row's in the price table.
  int FreeBoostersFor(const ABooster& booster) const;

  bool _boosterButtonsBlocked = false;
  Ref<UiButton> _onlyFreeBooster;
  TweenSequence _helpMoveFingerSequence;
};

}  // namespace ember

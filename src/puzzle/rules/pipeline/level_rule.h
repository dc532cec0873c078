/// The rule of a level: it runs one session from the building of the board to the win or the loss.
///
/// The session is a chain of routines on the rule's node. The outer one builds the board and runs the level loop; the
/// level loop runs one pipeline (pre-session, session and post-session phase) for the current playing mode, and a phase
/// that yields a mode ends its pipeline at once: the loop starts a new one for that mode a frame later. The turn cycle:
///
///     Wait → Matching → Gravity → Matching … → Reaction → Shuffle → TargetChecking → ResourceChecking → Wait
///
/// with Bonus and YouWin once every goal is met, OutOfMoves and YouLose when the moves run out. Others steer the
/// session only through `Mode`, `Complete`, `Fail` and `NoMoves`; a write to `Mode` is noticed by the waiting loop
/// and by the out-of-moves loop. The swap rule derives from this one and brings the input, the move search and the
/// matching and falling steps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/rules/pipeline/booster_analytics_data.h"
#include "puzzle/rules/pipeline/chip_shuffle.h"
#include "puzzle/rules/pipeline/falling.h"
#include "puzzle/rules/pipeline/feedback.h"
#include "puzzle/rules/pipeline/playing_mode.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/rules/pipeline/reactor.h"

namespace ember {

class AChip;
class AntiGravitation;
class CompleteBonus;
class ContentSound;
class MoveHint;
class Slot;
class TapOnBombBehaviour;
class TapToContinue;
enum class BoosterType;
struct LevelProbabilityInfo;

class LevelRule : public ALiveContent {
 public:
  LevelRule();
  ~LevelRule() override;

  using Reactor = ember::Reactor;

  void Initialize() override;

  /// Starts the session routine on the rule's node.
  void Run();
  /// Starts reading the player's input into `Control`.
  void StartControl();

  /// `Mode`, except that a running booster answers with its own mode.
  PlayingMode CurrentMode() const;
  /// Wait → Bonus.
  void Complete();
  /// Wait → YouLose.
  void Fail();
  /// No moves left, and Wait → OutOfMoves.
  void NoMoves();

  bool IsLevelCreated() const { return _isLevelCreated; }
  /// The wait has got the board ready for the player's move.
  bool WaitsForPlayer() const { return _waitsForPlayer; }
  /// True raises `Project::LevelCreated`.
  void SetLevelCreated(bool isLevelCreated);
  bool IsBonusTimeStarted() const { return _isBonusTimeStarted; }
  /// True raises `Project::OnBonusTimeStart`.
  void SetBonusTimeStarted(bool isBonusTimeStarted);

  int GetDefaultMovesOfLvl() const { return DefaultMovesOfLvl; }
  ember::Falling& Falling() { return *_falling; }
  DateTime GetStartLevelTime() const { return StartLevelTime; }

  /// A ready match is on the board, or the player has a move.
  bool HasMovesOrSolutions();
  /// Rearranges the shufflable chips until the board has a move and no ready match, at most `checkLoops` times.
  /// `immediate` puts them in their cells at once; otherwise they fall there.
  bool Shuffle(bool immediate, int checkLoops);
  /// For the bonus: no spawn limits, and every colour from every generator.
  void SetMaxColorsToSpawn();

  /// The extra move of an advert watched before the level.
  Routine AddMoveOneMore();

  /// The reactors of the first reaction phase: the pre-level boosters.
  void CreatePresessionReactionList();
  /// The reactors of a turn; built once in each wait.
  void CreateRectionList();

  // The level's figures for the result report.
  void AddExtraSteps(int cnt);
  void BoosterUsed(BoosterType type);
  void BoosterPurchased(BoosterType type, int amount);
  /// The player leaves the puzzle.
  void ExitFromMatch3();

  /// The player's touch; `point` is a place in the world.
  virtual void Control(bool isBegan, bool isPress, bool IsOverUI, Vec2 point, bool isEnded) = 0;
  /// The player has at least one move.
  virtual bool IsThereAnyMoves() = 0;

  /// Features that are busy with something that must end before the player moves.
  std::vector<Ref<ALiveContent>> BeforePlayerMoveContentActivity;
  std::map<std::string, BoosterAnalyticsData> Boosters;
  /// False right after a move was spent: the next wait first runs the activities that come before a move.
  bool blockReactionsBeforeMove = true;
  bool NeedProcessGravityBeforePlayerMove = false;
  /// 2×2 squares count as matches.
  bool Squares = true;
  int DefaultMovesOfLvl = 0;
  int chipDestroySoundsPlayed = 0;
  DateTime StartLevelTime;
  /// The player skipped the bonus: the next mode switch is a win.
  bool tapToContinue = false;
  Ref<TapToContinue> tapToContinueScript;
  /// A double-reward advert was watched before the level.
  bool IsDoubleReward = false;
  /// Play has started.
  bool IsInit = false;
  /// The board's turn counter. A Matching step that leaves it as it was has changed nothing.
  int MatchDate = 0;
  std::vector<ember::ScoreBonus> ScoreBonus;
  Ref<ContentSound> Sound;
  PlayingMode Mode = PlayingMode::None;

  void Describe(Fields& fields) override;

 protected:
  /// The session phase of a mode; the swap rule's matching and falling.
  virtual Routine SessionModes(PlayingMode playingMode);

  void OnDestroy() override;

  std::unique_ptr<MoveHint> _hint;
  std::unique_ptr<TapOnBombBehaviour> _tapOnBombBeh;

 private:
  Routine MainSessionLoop();
  Routine LevelLoop();
  Routine SessionPipeline(PlayingMode mode);
  Routine PreSessionModes(PlayingMode mode);
  Routine PostSessionModes(PlayingMode mode);

  // The pre-session phase, by mode.
  Routine WaitingLoop();
  /// Whether a frame of the waiting loop would now do more than the last one did.
  bool HasWaitingNews(const SessionInfo& session) const;
  Routine RunReactors();
  Routine CheckTargets();
  Routine EnsureMove();
  Routine CheckResources();
  Routine StartBonus();
  void AnnounceWin();
  void AnnounceLoss();
  Routine RunBooster();
  Routine AwaitLoseScreen();

  // The post-session phase, by mode.
  Routine AfterMatching();
  Routine AfterTargetsReached();

  /// The advert flags that the player brings into the level.
  void ReadAdvertFlags();
  const AntiGravitation* FirstAntiGravitation();
  void AddProviderReactors();
  void ShowTapToContinue(bool isShown);

  Ref<CompleteBonus> _bonus;
  std::vector<std::unique_ptr<ember::Reaction>> _reactions;
  std::vector<Reactor> _reactors;
  std::unique_ptr<ember::Falling> _falling;
  int _startMatchingDate = 0;
  bool _targetsReached = false;
  bool _firstMatching = true;
  bool _isLevelCreated = false;
  bool _isBonusTimeStarted = false;
  bool _waitsForPlayer = false;
  /// The frame in which the waiting loop last looked at the board.
  std::int64_t _waitingFrame = -1;
  bool _oneMoreMove = false;
  /// What the generators draw from once the bonus has begun; the probability runtime only refers to it.
  std::shared_ptr<LevelProbabilityInfo> _wholeColorsTable;
  ChipShuffle _shuffle;
};

}  // namespace ember

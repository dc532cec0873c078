/*
 * Runs one level as a routine, from building the field to removing it, as a chain of playing
 * modes. `MainSessionLoop` prepares the field, the reactions and gravity; `LevelLoop` then runs a
 * fresh `SessionPipeline` for the current mode, in three phases. A phase names the next mode by
 * yielding it, and a mode that yields none ends the level. A quiet turn goes from Gravity through
 * Matching, Reaction, Shuffle, TargetChecking and ResourceChecking to Wait, where the player's
 * move is awaited.
 */
#include "puzzle/rules/pipeline/level_rule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine_log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/canvas.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move_hint.h"
#include "puzzle/rules/matching/tap_on_bomb_behaviour.h"
#include "puzzle/rules/pipeline/complete_bonus.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "puzzle/rules/spawn/generation_limiter.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/controls/tap_to_continue.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/layout/game_camera.h"
#include "puzzle/ui/popups/starting_goal_popup.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {
namespace {

constexpr float kExtraMoveDelay = 0.4f;
constexpr float kTargetsReachedDelay = 0.1f;
constexpr float kSecondMoveSearchDelay = 0.2f;
constexpr float kRefreshAnimationTime = 0.45f;
constexpr int kShuffleTries = 500;
constexpr const char* kTapToContinuePath = "/UI/TapToContinue";

}  // namespace

LevelRule::LevelRule() = default;
LevelRule::~LevelRule() = default;

void LevelRule::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("Squares", Squares);
  fields("ScoreBonus", ScoreBonus);
}

void LevelRule::Initialize() {
  ALiveContent::Initialize();
  // Only made here: its generators and gravity sides are set in `MainSessionLoop`, once the field
  // exists.
  _falling = std::make_unique<ember::Falling>(*this);
  Boosters.clear();
  if (ContentSound* sound = GetNode().Get<ContentSound>()) {
    Sound = sound;
    sound->Inject(RunTimeData.Get());
  }
  // A canvas that the rule's template carries draws through the puzzle's camera.
  if (Canvas* canvas = GetNode().GetInChildren<Canvas>(Among::All)) {
    if (RunTimeData && RunTimeData->GameCamera) canvas->camera = GameCamera().Camera;
  }
  // While this is true the wait skips its step before the move. Setting it to false asks for that
  // step once, and `WaitingLoop` sets it back.
  blockReactionsBeforeMove = true;
  if (Node* control = Scenes().FindNode(kTapToContinuePath)) {
    if (TapToContinue* script = control->Get<TapToContinue>()) {
      tapToContinueScript = script;
      script->levelRule = this;
    }
  }
}

void LevelRule::OnDestroy() {
  if (_tapOnBombBeh) _tapOnBombBeh->OnDestroy();
  ALiveContent::OnDestroy();
}

void LevelRule::Run() { StartRoutine(MainSessionLoop()); }

void LevelRule::StartControl() { StartRoutine(ControlAssistant().ControlRoutine(this)); }

// A booster may name a mode to stand in for Booster while it is in use; without one, Booster
// itself is the answer.
PlayingMode LevelRule::CurrentMode() const {
  if (Mode == PlayingMode::Booster) {
    if (const std::optional<PlayingMode> boosterMode = BoosterAssistant().BoosterMode) return *boosterMode;
  }
  return Mode;
}

// Works only during the wait for a move: `HasWaitingNews` sees the changed mode and `WaitingLoop`
// yields it. In other modes the call is dropped, so it cannot cut into gravity or matching.
void LevelRule::Complete() {
  if (Mode == PlayingMode::Wait) Mode = PlayingMode::Bonus;
}

void LevelRule::Fail() {
  if (Mode == PlayingMode::Wait) Mode = PlayingMode::YouLose;
}

void LevelRule::NoMoves() {
  SessionInfo& session = *Current();
  session.AddMove(-session.Design().movesCount);
  if (Mode == PlayingMode::Wait) Mode = PlayingMode::OutOfMoves;
}

void LevelRule::SetLevelCreated(bool isLevelCreated) {
  _isLevelCreated = isLevelCreated;
  if (isLevelCreated) Project::LevelCreated->Raise(*Current());
}

void LevelRule::SetBonusTimeStarted(bool isBonusTimeStarted) {
  _isBonusTimeStarted = isBonusTimeStarted;
  if (isBonusTimeStarted) Project::OnBonusTimeStart->Raise();
}

bool LevelRule::HasMovesOrSolutions() { return MatchThreeSwapUtils::HasAnySolution(*this) || IsThereAnyMoves(); }

// The session.

Routine LevelRule::MainSessionLoop() {
  Match3InfoAnalytics::Clear();
  _isBonusTimeStarted = false;
  Info().ShowLoadingUI();
  Project::OnLevelStart->Raise();
  StartLevelTime = DateTime::LocalNow();
  // Has to come before the start popup is shown and before `_oneMoreMove` is tested further down,
  // as it prepares both.
  ReadAdvertFlags();
  Content().FillPool();
  co_await StartRoutine(FieldAssistant().CreateField());

  Project::FieldCreated->Raise();
  _reactions = ember::Reaction::GetReactions(*this);
  Info().HideUI();
  Info().ShowStartGoalPopup();
  co_await NextFrame{};

  DefaultMovesOfLvl = Current()->Design().movesCount;
  co_await NextFrame{};

  _falling->FillGenerators();
  _falling->SetGravityMap(FirstAntiGravitation());
  SetLevelCreated(true);
  // The level opens with Gravity, so the board settles and goes through matching and the checks
  // before the first wait.
  Mode = PlayingMode::Gravity;
  co_await NextFrame{};

  Current()->DeepIndexUpdate(true);
  Project::LevelReady->Raise();
  co_await NextFrame{};

  Current()->IsPlaying = true;
  Project::OnShowGoals->Raise();
  co_await WaitWhile([this] { return FieldAssistant().fieldLogicDelay; });
  RunTimeData->RemoveLives();
  // The extra move is added beside the level loop, not before it: `IsInit` then turns true only
  // after 0.4 seconds and one more frame, while the first modes are already running.
  if (_oneMoreMove) {
    StartRoutine(AddMoveOneMore());
  } else {
    IsInit = true;
  }
  co_await LevelLoop();

  // The loop leaves the final mode in `Mode`, so it is logged before the reset to None below.
  EngineLog::Message(std::string("Game Finished. Mode: ") + ToString(Mode));
  FieldAssistant().RemoveField();
  Current()->IsPlaying = false;
  Mode = PlayingMode::None;
}

void LevelRule::ReadAdvertFlags() {
  _oneMoreMove = Match3SyncHelper::IsOneMoreAdWatched();
  IsDoubleReward = Match3SyncHelper::IsLevelX2AdWatched();
  if (StartingGoalPopup* popup = Info().StartGoalPopup.Get()) {
    if (popup->X2PlaceFeature) popup->X2PlaceFeature->SetActive(IsDoubleReward);
    if (popup->OneMoreMovePlaceFeature) popup->OneMoreMovePlaceFeature->SetActive(_oneMoreMove);
  }
  // An advert pays for one level only.
  Match3SyncHelper::SetLevelX2AdWatched(false);
  Match3SyncHelper::SetOneMoreAdWatched(false);
}

// With several on the level, the first in the order of the extensions decides; null leaves gravity
// pointing down.
const AntiGravitation* LevelRule::FirstAntiGravitation() {
  for (const Ref<ALevelExtension>& extension : FieldAssistant().Extensions) {
    if (const auto* antigravity = extension.As<AntiGravitation>()) return antigravity;
  }
  return nullptr;
}

Routine LevelRule::AddMoveOneMore() {
  co_await Seconds{kExtraMoveDelay};
  Current()->AddMove(1);
  co_await NextFrame{};
  IsInit = true;
}

Routine LevelRule::LevelLoop() {
  Project::OnLevelPipelineStart->Raise();
  // This shorter list serves a Reaction mode that comes before the first wait; `WaitingLoop` then
  // replaces it with the full one.
  CreatePresessionReactionList();
  Routine pipeline = SessionPipeline(Mode);
  while (pipeline.Step()) {
    const std::optional<PlayingMode> next = pipeline.Yielded<PlayingMode>();
    co_await pipeline.Waiting();
    // A step without a mode is an ordinary wait inside the pipeline, so the same pipeline goes on.
    if (!next || *next == PlayingMode::None) continue;
    // The player's tap overrides whatever mode was yielded and leads straight to YouWin. The flag
    // is taken back, so it acts on one change of mode only.
    if (tapToContinue) {
      Mode = PlayingMode::YouWin;
      if (tapToContinueScript) tapToContinueScript->TapAndContinue(true);
      tapToContinue = false;
    } else {
      Mode = *next;
    }
    // Replacing the routine drops the rest of the old one, so a phase that yields a mode keeps the
    // later phases from running. When `CheckTargets` yields ResourceChecking, for example,
    // `AfterTargetsReached` is not run.
    pipeline = SessionPipeline(Mode);
  }
  Project::OnLevelPipelineComplete->Raise();
}

Routine LevelRule::SessionPipeline(PlayingMode mode) {
  co_await PreSessionModes(mode);
  co_await SessionModes(mode);
  co_await PostSessionModes(mode);
}

Routine LevelRule::SessionModes(PlayingMode /*playingMode*/) { co_return; }

// The pre-session phase.

Routine LevelRule::PreSessionModes(PlayingMode mode) {
  // A new mode starts with the booster buttons blocked; `WaitingLoop` sets them by the dialogue's
  // wish once the board is ready.
  TutorialManager().BlockBoosterButtons(true);
  switch (mode) {
    case PlayingMode::Wait:
      if (_hint) _hint->Start();
      co_await WaitingLoop();
      break;
    case PlayingMode::Matching:
      // Kept for `AfterMatching`: if `MatchDate` has changed by then, something matched in between
      // and the chips have to fall again.
      _startMatchingDate = MatchDate;
      break;
    case PlayingMode::Reaction:
      co_await RunReactors();
      break;
    case PlayingMode::TargetChecking:
      co_await CheckTargets();
      break;
    case PlayingMode::Shuffle:
      co_await EnsureMove();
      break;
    case PlayingMode::ResourceChecking:
      co_await CheckResources();
      break;
    case PlayingMode::Bonus:
      co_await StartBonus();
      break;
    case PlayingMode::YouWin:
      // Neither this nor `AnnounceLoss` yields a mode, so the pipeline runs out and `LevelLoop`
      // ends.
      AnnounceWin();
      break;
    case PlayingMode::YouLose:
      AnnounceLoss();
      break;
    case PlayingMode::Booster:
      co_await RunBooster();
      break;
    case PlayingMode::OutOfMoves:
      co_await AwaitLoseScreen();
      break;
    case PlayingMode::None:
    // Gravity does its work in `PostSessionModes`.
    case PlayingMode::Gravity:
      break;
  }
}

Routine LevelRule::WaitingLoop() {
  SessionInfo& session = *Current();
  // The reactions are the session's and their routines start only after the move, so one list serves the whole wait.
  bool hasReactors = false;
  while (true) {
    // Only a wait that has got the board ready takes the player's move: one made earlier would find the turn's
    // reactions spent, or the steps before the move still to run.
    _waitsForPlayer = false;
    if (CurrentMode() != PlayingMode::Wait) {
      co_yield CurrentMode();
      co_return;
    }
    if (_hint) _hint->Update();
    if (Project::OnContentCreationCheck->HasListeners()) Project::OnContentCreationCheck->Raise();

    if (NeedProcessGravityBeforePlayerMove) {
      // Content that is still busy before the move has to finish first, or gravity would run while
      // it is at work.
      co_await WaitUntil([this] { return BeforePlayerMoveContentActivity.empty(); });
      NeedProcessGravityBeforePlayerMove = false;
      co_yield PlayingMode::Gravity;
      co_return;
    }
    if (!blockReactionsBeforeMove && BeforePlayerMoveContentActivity.empty()) {
      Project::OnBeforeWaitingNextMove->Raise();
      // Listeners of the event may have put content into the activity list, so it is waited on
      // again before gravity.
      co_await WaitUntil([this] { return BeforePlayerMoveContentActivity.empty(); });
      // Without this the wait after the coming gravity would raise the event again, and the board
      // would go round without reaching the player.
      blockReactionsBeforeMove = true;
      co_yield PlayingMode::Gravity;
      co_return;
    }

    // The board is ready, and waits for the player.
    TutorialManager().BlockBoosterButtons(*Dialogue::IsBlockingBoosters);
    Project::OnStartWaitingNextMove->Raise();
    if (!std::exchange(hasReactors, true)) CreateRectionList();
    _waitsForPlayer = true;
    if (session.WannaApplyBooster) {
      _waitsForPlayer = false;
      co_yield PlayingMode::Booster;
      co_return;
    }
    // The next frame of the loop comes when it would do more than this one did; until then the board waits as it is.
    _waitingFrame = GameTime::Frame();
    co_await WaitUntil([this, &session] { return HasWaitingNews(session); });
  }
}

bool LevelRule::HasWaitingNews(const SessionInfo& session) const {
  // Some of the conditions below can hold for many frames, such as a listener on
  // `OnContentCreationCheck`. This line keeps the waiting loop to one round a frame even then.
  if (GameTime::Frame() == _waitingFrame) return false;
  // What the loop looks at, in its order. The booster bar is blocked anew whenever the dialogue's wish differs from
  // what it was last set to: nothing else touches the bar's buttons during a wait. The only listener of the wait's
  // event forgets the targets that a box chose, and a box that chooses one asks for gravity first.
  return Mode != PlayingMode::Wait || (_hint && _hint->IsDue()) || Project::OnContentCreationCheck->HasListeners() ||
         NeedProcessGravityBeforePlayerMove || (!blockReactionsBeforeMove && BeforePlayerMoveContentActivity.empty()) ||
         TutorialManager().AreBoosterButtonsBlocked() != *Dialogue::IsBlockingBoosters || session.WannaApplyBooster;
}

Routine LevelRule::RunReactors() {
  chipDestroySoundsPlayed = 0;
  Current()->GetMovesCount();
  while (!_reactors.empty()) {
    // A reactor that yields no result counts as complete; of several results, the last one counts.
    ReactionResult result = ReactionResult::Complete;
    while (_reactors.front().Logic.Step()) {
      if (const std::optional<ReactionResult> yielded = _reactors.front().Logic.Yielded<ReactionResult>()) {
        result = *yielded;
      }
      // The running reactor is looked up at the front of the list after each wait, so the list
      // must not be rebuilt or reordered until it has finished.
      co_await _reactors.front().Logic.Waiting();
    }
    switch (result) {
      case ReactionResult::Gravity:
        // Erased before the yield, since `LevelLoop` drops this routine there. The reactors behind
        // it stay in the list, and the next Reaction mode goes on with them.
        _reactors.erase(_reactors.begin());
        co_yield PlayingMode::Gravity;
        co_return;
      case ReactionResult::GravityAndRepeat:
        // The reactor is rewound but stays in front, so the next Reaction mode starts with it
        // again, unless a wait has rebuilt the list by then.
        _reactors.front().Reset(SlotManager());
        co_yield PlayingMode::Shuffle;
        co_return;
      case ReactionResult::Complete:
        _reactors.erase(_reactors.begin());
        break;
    }
  }
  co_yield PlayingMode::Shuffle;
}

Routine LevelRule::CheckTargets() {
  SessionInfo& session = *Current();
  // Returning without a mode is what lets the pipeline reach `AfterTargetsReached`; a yield here
  // would skip it.
  if (session.IsCompleteTarget()) co_return;
  co_yield session.DeepIndexUpdate(false) ? PlayingMode::Matching : PlayingMode::ResourceChecking;
}

Routine LevelRule::EnsureMove() {
  SessionInfo& session = *Current();
  // A completed target passes even on a board without moves, since no further move is needed to
  // win.
  if (IsThereAnyMoves() || session.IsCompleteTarget()) {
    co_yield PlayingMode::TargetChecking;
    co_return;
  }
  // The search is repeated after a short pause, and only a second failure brings the popup and the
  // shuffle.
  co_await Seconds{kSecondMoveSearchDelay};
  if (IsThereAnyMoves()) {
    co_yield PlayingMode::TargetChecking;
    co_return;
  }
  Info().PlayRefreshPopup();
  co_await Seconds{kRefreshAnimationTime};
  const bool shuffled = Shuffle(false, kShuffleTries);
  // A failed shuffle loses the level only while targets are open; otherwise gravity runs and the
  // checks follow again.
  co_yield !shuffled && !session.IsCompleteTarget() ? PlayingMode::YouLose : PlayingMode::Gravity;
}

Routine LevelRule::CheckResources() {
  const int moves = Current()->GetMovesCount();
  // With 1 move left the event is raised with 1 and the wait begins; with 0 the mode becomes
  // OutOfMoves and the event is not raised.
  if (moves < 1) {
    co_yield PlayingMode::OutOfMoves;
    co_return;
  }
  Project::OnMovesCheck->Raise(moves);
  co_yield PlayingMode::Wait;
}

// Entered once for each round of the bonus: its logic runs, Gravity and Matching follow, and
// `AfterMatching` leads back here while bonus time is on. The round that finds the bonus complete,
// or no bonus at all, yields YouWin.
Routine LevelRule::StartBonus() {
  SessionInfo& session = *Current();
  Match3InfoAnalytics::Figures& figures = Match3InfoAnalytics::Get();
  // -1 marks a figure not yet taken, so later rounds of the bonus leave the first value alone.
  if (figures._leftWinSteps == -1) figures._leftWinSteps = session.Design().movesCount;
  SetBonusTimeStarted(true);
  ShowTapToContinue(true);
  if (!_bonus && session.Design().bonus) _bonus = Content().Emit<CompleteBonus>(&session.Design().bonus.Root());
  // The reward being set also marks this block as done, so the colours are opened up in one round
  // only.
  if (!CoinsAssistant().BaseRewardSet()) {
    CoinsAssistant().SetBaseRewardToPool();
    SetMaxColorsToSpawn();
  }
  if (_bonus && !_bonus->IsComplete()) {
    co_await StartRoutine(_bonus->Logic());
    co_yield PlayingMode::Gravity;
    co_return;
  }
  co_yield PlayingMode::YouWin;
}

void LevelRule::AnnounceWin() {
  ShowTapToContinue(false);
  Info().HideUI();
  Project::OnLevelWin->Raise(*this);
  AudioAssistant::Shot("YouWin");
  EngineLog::Message("Level Complete");
  Project::WinShowed->Raise(*this);
  Project::OnLevelEnd->Raise();
}

void LevelRule::AnnounceLoss() {
  ShowTapToContinue(false);
  AudioAssistant::Shot("YouLose");
  EngineLog::Message("Level Failed");
  Info().HideUI();
  Project::OnLevelFailed->Raise(*this);
}

Routine LevelRule::RunBooster() {
  SessionInfo& session = *Current();
  if (session.WannaApplyBooster) co_await BoosterAssistant().Run(session.WannaApplyBooster);
  // Cleared even after a cancelled booster; otherwise the next wait would find the wish still
  // there and start Booster mode again.
  session.WannaApplyBooster = nullptr;
  if (BoosterAssistant().LastBoosterWasCanceled) {
    co_yield PlayingMode::Wait;
  } else {
    // A booster may leave a match on the board, which is taken at once; if not, gravity fills what
    // it has emptied.
    co_yield MatchThreeSwapUtils::HasAnySolution(*this) ? PlayingMode::Matching : PlayingMode::Gravity;
  }
}

Routine LevelRule::AwaitLoseScreen() {
  Project::OnOutOfMoves->Raise();
  // `Complete` and `Fail` do not end this wait, as both act only in Wait mode: whoever closes the
  // screen has to set `Mode` itself. The new mode is then yielded, so that `LevelLoop` starts a
  // pipeline for it.
  co_await WaitWhile([this] { return Mode == PlayingMode::OutOfMoves; });
  co_yield Mode;
}

// The post-session phase.

Routine LevelRule::PostSessionModes(PlayingMode mode) {
  switch (mode) {
    case PlayingMode::Gravity:
      co_await _falling->ProcessGravity();
      co_yield PlayingMode::Matching;
      break;
    case PlayingMode::Matching:
      co_await AfterMatching();
      break;
    case PlayingMode::TargetChecking:
      co_await AfterTargetsReached();
      break;
    default:
      break;
  }
}

// The order of the tests matters: the board must be free of gravity lockers and new matches before
// the bonus, a tutorial step or the reactions get their turn.
Routine LevelRule::AfterMatching() {
  if (std::exchange(_firstMatching, false)) Project::OnFirstMatch->Raise();
  ember::RuntimeContentManager& contents = *RuntimeContentManager();
  if (!contents.GravityLockers().empty()) {
    // Gravity follows even if this empties the list, so the chips that were held back can fall
    // before matching is tried again.
    contents.CheckAndClearMissingGravityLocker();
    co_yield PlayingMode::Gravity;
  } else if (MatchDate != _startMatchingDate) {
    co_yield PlayingMode::Gravity;
  } else if (IsBonusTimeStarted()) {
    co_yield PlayingMode::Bonus;
  } else if (TutorialManager().tutorStepIsActive) {
    // An active tutorial step passes over the Reaction mode and goes on with the search for moves.
    co_yield PlayingMode::Shuffle;
  } else {
    co_yield PlayingMode::Reaction;
  }
}

Routine LevelRule::AfterTargetsReached() {
  // The pause, sound and event belong to the first time only; a later visit goes straight to the
  // bonus.
  if (!_targetsReached) {
    _targetsReached = true;
    co_await Seconds{kTargetsReachedDelay};
    AudioAssistant::Shot("TargetIsReached");
    Project::OnAllTargetsIsReached->Raise();
    EngineLog::Message("Target Is Reached");
  }
  ShowTapToContinue(true);
  co_yield PlayingMode::Bonus;
}

void LevelRule::ShowTapToContinue(bool isShown) {
  if (tapToContinueScript) tapToContinueScript->SetGUIState(isShown);
}

// Reactions.

void LevelRule::CreatePresessionReactionList() {
  _reactors.clear();
  for (const std::unique_ptr<ember::Reaction>& reaction : _reactions) {
    // Reactions without the presession flag are left out until the first wait builds the full
    // list.
    if (!HasAll(reaction->GetReactionType(), ReactionType::Presession)) continue;
    // The reactor keeps a plain pointer to a reaction that `_reactions` owns, so that list must
    // not be changed while reactors made from it may still run.
    ember::Reaction* source = reaction.get();
    _reactors.emplace_back(
        SlotManager(), [source](ember::SlotManager& slots) { return source->React(slots); }, source);
  }
  AddProviderReactors();
}

void LevelRule::CreateRectionList() {
  _reactors.clear();
  for (const std::unique_ptr<ember::Reaction>& reaction : _reactions) {
    ember::Reaction* source = reaction.get();
    _reactors.emplace_back(
        SlotManager(), [source](ember::SlotManager& slots) { return source->React(slots); }, source);
  }
  AddProviderReactors();
}

void LevelRule::AddProviderReactors() {
  // Reactors from the session's providers come after the rule's own, so they run last, and carry
  // no source reaction.
  for (IReactionProvider* provider : Current()->GetReactions()) {
    _reactors.emplace_back(SlotManager(), provider->GetReactorLogic(), nullptr);
  }
}

// The shuffle.

bool LevelRule::Shuffle(bool immediate, int checkLoops) {
  return _shuffle.Run(*this, SlotManager(), immediate, checkLoops);
}

void LevelRule::SetMaxColorsToSpawn() {
  ember::FieldAssistant& field = FieldAssistant();
  // The limiters go first and the new table is set before the generators are told, so that they
  // find the bonus's colours in place.
  field.Limiters.clear();
  _wholeColorsTable = ember::FieldAssistant::GetDefaultProbabilityInfoForWholeColors();
  if (field.MainProbabilityRuntime) field.MainProbabilityRuntime->SetLevelProbabilityInfo(*_wholeColorsTable);
  for (BaseGenerator* generator : RuntimeContentManager()->GetAll<BaseGenerator>()) generator->TrySetMaxColorsToSpawn();
}

// The level's figures.

void LevelRule::AddExtraSteps(int cnt) { Match3InfoAnalytics::Get()._extraSteps += cnt; }

void LevelRule::BoosterUsed(BoosterType type) { Match3InfoAnalytics::CountBoosterUsed(type); }

void LevelRule::BoosterPurchased(BoosterType type, int amount) {
  Match3InfoAnalytics::CountBoosterPurchased(type, amount);
}

void LevelRule::ExitFromMatch3() { Match3InfoAnalytics::ResetGlobalStartTime(); }

}  // namespace ember

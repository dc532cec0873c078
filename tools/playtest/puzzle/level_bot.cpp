#include "playtest/puzzle/level_bot.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/session/session_info.h"

namespace ember::playtest {
namespace {

constexpr double kScreenPatience = 60;
constexpr double kPopupSettleSeconds = 0.6;
constexpr double kSwapSeconds = 0.2;
/// A tap on a dialogue's bubble lets it close before the next look at the board.
constexpr double kBubbleTapSeconds = 0.3;
/// Enough for every life to come back.
constexpr double kHoursForFullLives = 3;
constexpr double kSecondsPerHour = 3600;
/// A refused swap is tried again this often before the game's own idea is asked for.
constexpr int kRefusalsBeforeAskingTheGame = 2;
constexpr const char* kPlayButton = "Match3LevelInfoPopup/Frame/Body/Play";
constexpr const char* kPreLevelSlotsPath = "Match3LevelInfoPopup/Frame/Body/Boosters/";
constexpr const char* kPreLevelSlots[] = {"CrossWithBomb", "Riddle", "TwoAirplanes"};

bool PreLevelBoosterChosen() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasBoosterData() || !player.boosterData().value) return false;
  return std::ranges::any_of(player.boosterData().value->Infos, [](const auto& info) { return info->WillBeUsed; });
}
constexpr int kMostPlayTaps = 3;
constexpr double kPatienceForTheLevel = 10;

void WaitForNode(Playthrough& game, std::string_view name) {
  if (!game.WaitFor([&] { return Scenes().FindNode(name) != nullptr; }, kScreenPatience)) {
    throw std::runtime_error(fmt::format("{} did not show in {} s", name, kScreenPatience));
  }
}

void TapNode(Playthrough& game, std::string_view name) {
  WaitForNode(game, name);
  game.Wait(kPopupSettleSeconds);
  game.Tap(TouchPoint(ActiveNode(name)));
}

/// Time passes with the game away, as `skip-hours` does, so that the lives are back.
void LetLivesComeBack(Playthrough& game) {
  Engine& engine = Engine::Current();
  engine.SetFocus(false);
  engine.SetPaused(true);
  game.platform.clocks.Advance(kHoursForFullLives * kSecondsPerHour);
  engine.SetFocus(true);
  engine.SetPaused(false);
  game.Tick();
}

void SetClockMillisecond(Playthrough& game, int millisecond) {
  constexpr std::int64_t kSecond = 1000;
  const std::int64_t now = game.platform.clocks.UnixMilliseconds();
  game.platform.clocks.SetUnixMilliseconds(now - now % kSecond + kSecond + millisecond % kSecond);
}

}  // namespace

const char* ToString(GameResult::Outcome outcome) {
  switch (outcome) {
    case GameResult::Outcome::Won:
      return "won";
    case GameResult::Outcome::Lost:
      return "lost";
    default:
      return "stuck";
  }
}

void LevelBot::EnterTown() {
  if (!_game.WaitFor([] { return Scenes().FindNode("Terms") || Scenes().FindNode("StartScreen/Play"); },
                     kScreenPatience)) {
    throw std::runtime_error("the start screen did not show");
  }
  if (Scenes().FindNode("Terms")) TapNode(_game, "Accept");
  TapNode(_game, "StartScreen/Play");
  WaitForNode(_game, "MainMasterGameObject");
  if (!_game.WaitFor([] { return !Scenes().FindNode("LoadingScreen"); }, kScreenPatience)) {
    throw std::runtime_error("the town kept its loading screen");
  }
}

void LevelBot::StartLevel(int level, int clockMilliseconds) {
  LetLivesComeBack(_game);
  Prefs().SetInt(M3Paths::TargetLevelPrefKey, level);
  OpenLevel(clockMilliseconds);
}

void LevelBot::OpenLevel(std::optional<int> clockMilliseconds) {
  // The quest window opens by itself after some levels; a player closes it to play on.
  constexpr const char* kQuestWindowClose = "QuestWindow/Frame/Close";
  _game.Wait(kPopupSettleSeconds);
  if (Scenes().FindNode(kQuestWindowClose)) {
    TapNode(_game, kQuestWindowClose);
    if (!_game.WaitFor([] { return !Scenes().FindNode(kQuestWindowClose); }, kScreenPatience)) {
      throw std::runtime_error("the quest window did not close");
    }
  }
  TapNode(_game, "PlayLevel");
  if (clockMilliseconds) SetClockMillisecond(_game, *clockMilliseconds);
  ending.reset();
  ClearBoosterTutorial();
  // A player taps again when a tap seems lost; each such tap is counted.
  for (int tap = 1;; ++tap) {
    TapNode(_game, kPlayButton);
    if (_game.WaitFor([] { return CurrentLevelState() != LevelState::Absent; }, kPatienceForTheLevel)) break;
    if (tap == kMostPlayTaps || !Scenes().FindNode(kPlayButton)) {
      const Contexts& contexts = Contexts::sharedInstance();
      throw std::runtime_error(fmt::format("the level did not start: {} lives, buttons {}blocked",
                                           contexts.playerData.lives().value.Data(),
                                           contexts.GlobalButtonsBlocking ? "" : "not "));
    }
    ++ignoredPlayTaps;
  }
  ending = std::make_unique<LevelEnding>();
  _moves = 0;
  _refusedMoves = 0;
}

GameResult LevelBot::PlayToTheEnd() {
  const double startedAt = GameTime::RealNow();
  std::string why;
  while (GameTime::RealNow() - startedAt < kLongestGameSeconds) {
    if (!WaitWhileBusy(why)) return {.outcome = GameResult::Outcome::Stuck, .moves = _moves, .detail = why};
    switch (State()) {
      case LevelState::Won:
        return {.outcome = GameResult::Outcome::Won, .moves = _moves};
      case LevelState::Lost:
        return {.outcome = GameResult::Outcome::Lost, .moves = _moves};
      case LevelState::Absent:
        return {.outcome = GameResult::Outcome::Stuck, .moves = _moves, .detail = "the level went away"};
      default:
        break;
    }
    const double waitingSince = GameTime::RealNow();
    while (!MakeAMove()) {
      if (GameTime::RealNow() - waitingSince > kLongestMovelessSeconds) {
        return {.outcome = GameResult::Outcome::Stuck,
                .moves = _moves,
                .detail = fmt::format("no move after {} s on\n{}", kLongestMovelessSeconds, DescribeBoard())};
      }
      _game.Tick();
      if (State() != LevelState::WaitingForMove) break;
    }
  }
  return {.outcome = GameResult::Outcome::Stuck,
          .moves = _moves,
          .detail = fmt::format("no end after {} s of play", kLongestGameSeconds)};
}

bool LevelBot::WaitWhileBusy(std::string& why) {
  const double busySince = GameTime::RealNow();
  while (State() == LevelState::Busy) {
    if (GameTime::RealNow() - busySince > kLongestBusySeconds) {
      SessionInfo* session = RunningSession();
      why = fmt::format("busy for {} s{}", kLongestBusySeconds, session ? "" : " without a session");
      return false;
    }
    // A booster of the tutorial holds the board until it has its target.
    if (AnswerBoosterTutorial()) continue;
    _game.Tick();
  }
  return true;
}

bool LevelBot::AnswerBoosterTutorial() {
  const DialogueRequest dialogue = ReadDialogue();
  if (dialogue.liftedBooster) {
    _game.Tap(TouchPoint(*dialogue.liftedBooster));
    _game.Wait(kBubbleTapSeconds);
    return true;
  }
  if (dialogue.boosterTargets.empty()) return false;
  // The finger over the bubble's tap area still reaches the board while a dialogue holds the screen.
  for (const Vec2i& cell : dialogue.boosterTargets) {
    _game.Tap(ScreenCenter(CellNode(cell)));
    _game.Wait(kBubbleTapSeconds);
  }
  return true;
}

std::optional<ChosenSwap> LevelBot::NextSwap() {
  if (AnswerBoosterTutorial()) return std::nullopt;
  const DialogueRequest dialogue = ReadDialogue();
  // A player follows the finger: from its first cell to its second, or a double tap where it shows one cell.
  if (!dialogue.fingerPath.empty()) {
    const Vec2i from = dialogue.fingerPath.front();
    return ChosenSwap{from, dialogue.fingerPath.size() > 1 ? dialogue.fingerPath[1] : from, 0};
  }
  if (dialogue.bubbleTap) {
    _game.Tap(TouchPoint(*dialogue.bubbleTap));
    _game.Wait(kBubbleTapSeconds);
    return std::nullopt;
  }
  std::optional<ChosenSwap> chosen =
      _refusedMoves < kRefusalsBeforeAskingTheGame ? ChooseSwap(ReadBoard(), ReadGoals()) : std::nullopt;
  if (!chosen) chosen = GameMove();
  if (chosen && !(IsTouchable(chosen->from) && IsTouchable(chosen->to))) return std::nullopt;
  return chosen;
}

bool LevelBot::MakeAMove() {
  const std::optional<ChosenSwap> chosen = NextSwap();
  if (!chosen) return false;
  if (beforeEachMove) beforeEachMove();
  const int movesBefore = RunningSession() ? RunningSession()->MovesMade : 0;
  if (chosen->from == chosen->to) {
    const Vec2 point = CellOnScreen(chosen->from);
    _game.Tap(point);
    _game.Tap(point);
  } else {
    Swap(chosen->from, chosen->to);
  }
  const bool isTaken =
      State() != LevelState::WaitingForMove || (RunningSession() && RunningSession()->MovesMade != movesBefore);
  _refusedMoves = isTaken ? 0 : _refusedMoves + 1;
  _moves += isTaken;
  return true;
}

void LevelBot::ClearBoosterTutorial() {
  WaitForNode(_game, kPlayButton);
  _game.Wait(kPopupSettleSeconds);
  const auto* play = ActiveNode(kPlayButton).Get<UiButton>();
  if (!play || play->IsUsable()) return;
  // The slot of a booster that this level unlocks holds the play button until it is tapped; a second tap puts the
  // booster back, since the bot plays without.
  for (const char* slot : kPreLevelSlots) {
    Node* node = Scenes().FindNode(std::string(kPreLevelSlotsPath) + slot + "/Tap");
    const auto* button = node ? node->Get<UiButton>() : nullptr;
    if (!button || !button->IsUsable()) continue;
    _game.Tap(TouchPoint(*node));
    _game.Wait(kPopupSettleSeconds);
    if (PreLevelBoosterChosen()) _game.Tap(TouchPoint(*node));
    _game.Wait(kPopupSettleSeconds);
    return;
  }
}

LevelState LevelBot::State() const { return ending && ending->outcome ? *ending->outcome : CurrentLevelState(); }

void LevelBot::LeaveLevel() {
  TapNode(_game, "Gameplay/Pause");
  TapNode(_game, "PauseMenu/Menu/Leave");
  // Leaving asks first when it costs a life.
  constexpr const char* kConfirm = "Exit/Frame/Body/Leave";
  const auto isGone = [] { return CurrentLevelState() == LevelState::Absent && Scenes().FindNode("PlayLevel"); };
  if (_game.WaitFor([&] { return Scenes().FindNode(kConfirm) || isGone(); }, kScreenPatience) &&
      Scenes().FindNode(kConfirm)) {
    TapNode(_game, kConfirm);
  }
  if (!_game.WaitFor(isGone, kScreenPatience)) {
    throw std::runtime_error("the level did not give way to the town");
  }
  if (!_game.WaitFor([] { return !Scenes().FindNode("LoadingScreen"); }, kScreenPatience)) {
    throw std::runtime_error("the town kept its loading screen");
  }
}

void LevelBot::Swap(Vec2i from, Vec2i to) {
  _game.Drag(CellOnScreen(from), CellOnScreen(to), kSwapSeconds);
  // The swap and its way back take a moment; a refused one is seen once the chips are home again.
  (void)_game.WaitFor([this] { return State() != LevelState::WaitingForMove; }, 1);
}

}  // namespace ember::playtest

#include "playtest/puzzle/level_bot.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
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
/// Enough for every life to come back.
constexpr double kHoursForFullLives = 3;
constexpr double kSecondsPerHour = 3600;
/// A refused swap is tried again this often before the game's own idea is asked for.
constexpr int kRefusalsBeforeAskingTheGame = 2;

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
  TapNode(_game, "PlayLevel");
  if (clockMilliseconds) SetClockMillisecond(_game, *clockMilliseconds);
  TapNode(_game, "Match3LevelInfoPopup/Frame/Body/Play");
  if (!_game.WaitFor([] { return CurrentLevelState() != LevelState::Absent; }, kScreenPatience)) {
    throw std::runtime_error("the level did not start");
  }
  _moves = 0;
  _refusedMoves = 0;
}

GameResult LevelBot::PlayToTheEnd() {
  const double startedAt = GameTime::RealNow();
  std::string why;
  while (GameTime::RealNow() - startedAt < kLongestGameSeconds) {
    if (!WaitWhileBusy(why)) return {.outcome = GameResult::Outcome::Stuck, .moves = _moves, .detail = why};
    switch (CurrentLevelState()) {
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
      if (CurrentLevelState() != LevelState::WaitingForMove) break;
    }
  }
  return {.outcome = GameResult::Outcome::Stuck,
          .moves = _moves,
          .detail = fmt::format("no end after {} s of play", kLongestGameSeconds)};
}

bool LevelBot::WaitWhileBusy(std::string& why) {
  const double busySince = GameTime::RealNow();
  while (CurrentLevelState() == LevelState::Busy) {
    if (GameTime::RealNow() - busySince > kLongestBusySeconds) {
      SessionInfo* session = RunningSession();
      why = fmt::format("busy for {} s{}", kLongestBusySeconds, session ? "" : " without a session");
      return false;
    }
    _game.Tick();
  }
  return true;
}

bool LevelBot::MakeAMove() {
  std::optional<ChosenSwap> chosen =
      _refusedMoves < kRefusalsBeforeAskingTheGame ? ChooseSwap(ReadBoard(), ReadGoals()) : std::nullopt;
  if (!chosen) chosen = GameMove();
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
  const bool isTaken = CurrentLevelState() != LevelState::WaitingForMove ||
                       (RunningSession() && RunningSession()->MovesMade != movesBefore);
  _refusedMoves = isTaken ? 0 : _refusedMoves + 1;
  _moves += isTaken;
  return true;
}

void LevelBot::LeaveLevel() {
  TapNode(_game, "Gameplay/Pause");
  TapNode(_game, "PauseMenu/Menu/Leave");
  TapNode(_game, "Exit/Frame/Body/Leave");
  if (!_game.WaitFor([] { return CurrentLevelState() == LevelState::Absent && Scenes().FindNode("PlayLevel"); },
                     kScreenPatience)) {
    throw std::runtime_error("the level did not give way to the town");
  }
  if (!_game.WaitFor([] { return !Scenes().FindNode("LoadingScreen"); }, kScreenPatience)) {
    throw std::runtime_error("the town kept its loading screen");
  }
}

void LevelBot::Swap(Vec2i from, Vec2i to) {
  _game.Drag(CellOnScreen(from), CellOnScreen(to), kSwapSeconds);
  // The swap and its way back take a moment; a refused one is seen once the chips are home again.
  (void)_game.WaitFor([] { return CurrentLevelState() != LevelState::WaitingForMove; }, 1);
}

}  // namespace ember::playtest

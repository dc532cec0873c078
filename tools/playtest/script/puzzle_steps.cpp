#include <memory>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/game_time.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/board_setup.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/screen.h"
#include "playtest/script/steps.h"
#include "puzzle/board/slots/slot.h"

namespace ember::playtest {
namespace {

/// How long a level may take to be ready for a move, in seconds.
constexpr double kReadyPatience = 30;

void WaitUntilReady(Playthrough& game, const LevelBot& bot) {
  const auto isReady = [&] {
    const LevelState state = bot.State();
    return state != LevelState::Busy && state != LevelState::Absent;
  };
  if (!game.WaitFor(isReady, kReadyPatience)) throw std::runtime_error("no level is waiting for a move");
}

}  // namespace

void PlayLevelStep(Playthrough& game, Arguments arguments) {
  LevelBot bot(game);
  // The end is heard as it happens, since the screens that follow it take the level away.
  bot.ending = std::make_unique<LevelEnding>();
  WaitUntilReady(game, bot);
  if (arguments.empty()) {
    const GameResult result = bot.PlayToTheEnd();
    if (result.outcome == GameResult::Outcome::Stuck) throw std::runtime_error("the level got stuck: " + result.detail);
    return;
  }
  const auto moves = static_cast<int>(ParseAmount(arguments[0]));
  for (int move = 0; move < moves; ++move) {
    // A lesson's bubble may want a tap, or its finger a moment, before the board takes a move.
    const double waitingSince = GameTime::RealNow();
    for (;;) {
      WaitUntilReady(game, bot);
      if (bot.State() != LevelState::WaitingForMove) return;
      if (bot.MakeAMove()) break;
      if (GameTime::RealNow() - waitingSince > LevelBot::kLongestMovelessSeconds) {
        throw std::runtime_error(fmt::format("the board offered no move after {} moves", move));
      }
      game.Tick();
    }
  }
}

void PutStep(Playthrough& /*game*/, Arguments arguments) {
  const Slot* slot = ActiveNode(arguments[1]).Get<Slot>();
  if (!slot) throw std::runtime_error(arguments[1] + " is not a cell of the board");
  PutOnBoard(arguments[0], slot->Position);
}

}  // namespace ember::playtest

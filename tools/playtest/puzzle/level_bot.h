/// Plays puzzle levels as a player would, by touches alone: from the town's play button through the pre-level popup,
/// then swap after swap, each the one that `ChooseSwap` likes best, until the level is won or lost. When it is told to
/// use boosters, now and then, as its seeded luck decides, it presses a booster of the bar that is unlocked, buys one
/// for coins when the stock is empty, and strikes a cell, swaps two with the glove, or thinks better of it and
/// cancels. It buys no extra moves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "playtest/puzzle/puzzle_view.h"

namespace ember {
class BoosterButton;
}  // namespace ember

namespace ember::playtest {

class Playthrough;

struct GameResult {
  enum class Outcome { Won, Lost, Stuck };

  Outcome outcome = Outcome::Stuck;
  int moves = 0;
  /// Boosters pressed, those cancelled or left unbought included.
  int boosters = 0;
  /// Why the game got stuck.
  std::string detail;
};

const char* ToString(GameResult::Outcome outcome);

class LevelBot final {
 public:
  /// Gives up on a level after this much playing time.
  static constexpr double kLongestGameSeconds = 900;
  /// A board that stays busy this long has stopped moving.
  static constexpr double kLongestBusySeconds = 60;
  /// A board that offers no move for this long is stuck, since a stuck board must reshuffle.
  static constexpr double kLongestMovelessSeconds = 20;

  explicit LevelBot(Playthrough& game) : _game(game) {}

  /// From the start of the game into the town.
  void EnterTown();
  /// From the town into level `level`, up to the first moment it waits for a move. `clockMilliseconds` sets the
  /// millisecond of the wall clock before the play button is pressed, on which the level's seed depends; the two
  /// together seed the bot's own choices, so that a game can be played again.
  void StartLevel(int level, int clockMilliseconds);
  /// From the town into the player's level, as far as the pre-level popup's play button; with `clockMilliseconds`,
  /// the wall clock's millisecond is set before it is pressed.
  void OpenLevel(std::optional<int> clockMilliseconds);
  /// Time passes with the game away until the lives are full again.
  void WaitForLives();
  /// Plays the started level to its end.
  GameResult PlayToTheEnd();

  /// One move, if the board offers one: the swap that a dialogue's finger shows, else now and then a booster, else the
  /// swap that `ChooseSwap` likes, else the game's own idea. While a dialogue's bubble waits for a tap and no finger
  /// shows, the tap instead.
  bool MakeAMove();
  /// From a running level back to the town, as a player who gives up would leave.
  void LeaveLevel();

  /// The level's state, its end included once it has been heard.
  LevelState State() const;

  /// Taps on the pre-level popup's play button that started nothing, and were made again.
  int ignoredPlayTaps = 0;
  /// Hears the end of the level that was opened last.
  std::unique_ptr<LevelEnding> ending;
  /// Called just before each move is made, and before each booster is pressed.
  std::function<void()> beforeEachMove;
  /// Whether the bot presses a booster now and then; a lesson's booster it always presses.
  bool usesBoosters = false;

 private:
  /// Waits until the level is no longer busy; false when it stayed busy too long.
  bool WaitWhileBusy(std::string& why);
  /// Gets a pre-level booster's unlocking past, without choosing the booster.
  void ClearBoosterTutorial();
  void Swap(Vec2i from, Vec2i to);
  /// Presses the booster that a dialogue has lifted, or taps the cells that a tutorial booster waits for; false when
  /// neither is asked for.
  bool AnswerBoosterTutorial();
  /// The move that the board offers, as far as the player may touch it.
  std::optional<ChosenSwap> NextSwap();
  /// Now and then, while no dialogue holds the board, a booster of the bar instead of a swap; false when none.
  bool MaybeUseBooster();
  /// Presses the button, buys one booster when it has none and the coins allow, and gives the booster its target.
  void UseBooster(const BoosterButton& button);
  /// The cells that the booster is to be used on: two to swap for the glove, else one to strike.
  std::vector<Vec2i> ChooseBoosterTargets(const BoosterButton& button);
  /// A number from 0 to `count` - 1, from the bot's own seeded generator: the game's draws are left alone.
  int Draw(int count);

  Playthrough& _game;
  int _moves = 0;
  int _refusedMoves = 0;
  int _boosters = 0;
  std::mt19937 _luck;
};

}  // namespace ember::playtest

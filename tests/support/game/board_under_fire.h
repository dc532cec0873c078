/// Sets off every special chip, every mix of two, every booster and every character's charge of the game on one small
/// level of the test's, each on a fresh start of it, and after each runs the test's check of what the board and the
/// goals show.
///
///     class CratesUnderFire : public BoardUnderFire {
///      public:
///       CratesUnderFire() : BoardUnderFire(SmallBoardLevel(...), {3, 2}) {}
///     };
///     TEST_F(CratesUnderFire, EachSpecialChip) { EachSpecialChip([this] { ExpectEachCrateCountedOnce(); }); }
///
/// A special chip is put into the weapon's cell and swapped with the cell below it, which holds the second chip of a
/// mix; a booster aims at the weapon's cell, or swaps it with the one below for the glove. A character picks its own
/// target, as it does in a level.
#pragma once

#include <functional>
#include <string>

#include "puzzle/board/pool/runtime_content_manager.h"
#include "support/game/small_board_scene.h"

namespace ember {

class BoardUnderFire : public SmallBoardScene {
 public:
  static constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                              "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
  /// What a booster waits for once it is armed.
  enum class Aim { Nothing, Tap, Cell, TwoCells };
  struct Booster {
    const char* id;
    Aim aim;
  };
  static constexpr Booster kBoosters[] = {{"SlingshotBooster", Aim::Cell}, {"ZivaverBooster", Aim::Cell},
                                          {"FireworkBooster", Aim::Cell},  {"GloveBooster", Aim::TwoCells},
                                          {"ReplaceBooster", Aim::Tap},    {"ZiveduBooster", Aim::Tap},
                                          {"RiddleBooster", Aim::Tap},     {"ExtraMovesBooster", Aim::Nothing}};
  static constexpr const char* kCharacters[] = {"TibbsBooster",   "MarlaBooster",  "DorrinBooster", "OsricBooster",
                                                "DuvirirBooster", "VorireBooster", "FinnBooster"};
  static constexpr double kSettleSeconds = 60;
  /// Longer than any flight to a counter or out of a box.
  static constexpr double kFlightSeconds = 4;

  BoardUnderFire(const std::string& level, Vec2i weapon);

  void EachSpecialChip(const std::function<void()>& check);
  void EachMixOfTwo(const std::function<void()>& check);
  void EachBooster(const std::function<void()>& check);
  void EachCharacterBooster(const std::function<void()>& check);

  /// Plays the level from its start again, and waits for its first move.
  void PlayAgain();
  void Place(Vec2i cell, const char* special);
  /// Swaps the weapon with the cell below it, and waits until the board and the flights are still; the swap must
  /// have spent a move if the level goes on.
  void Fire();
  /// Plays the level again with the character's booster, whose charge one plain chip fills, and lets its charge go
  /// off in the reaction phase; waits until the board and the flights are still.
  void FireCharacter(const std::string& character);
  /// Arms the booster, one in stock, as the bar does, and waits until it runs.
  void Arm(const std::string& id);
  /// Gives the armed booster what it waits for.
  void AimAt(Aim aim);
  /// Waits until the board takes the next move, or the level is over, and again once the flights have landed.
  void SettleAfterFlights();
  static bool IsStill();
  /// Whether the level still waits for moves, and so whether its goals are still counting.
  static bool IsGoingOn();

  /// The contents of a kind on the board, those that are on their way out left out.
  template <class T>
  static int Live() {
    return Registry().Count<T>([](const T& content) { return !content.IsDestroying() && !content.FreeInPool; });
  }

  const Vec2i weapon;
  const Vec2i partner;

 protected:
  /// After each fresh start, to take the counts that the checks compare with.
  virtual void Restarted() {}
};

}  // namespace ember

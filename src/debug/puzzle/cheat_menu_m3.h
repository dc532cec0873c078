/// The developers' cheat window of a puzzle level: it wins or loses the level, sets the moves, the coins, the lives and
/// the boosters, and starts the level again. It opens after a hidden sequence of presses on the level's display, each
/// press reporting its own id, entered within `defaultTimer` seconds of the first; a wrong id starts the sequence
/// again. A typed amount that is not a whole number changes nothing.
///
/// Inside an engine's editor keys would win, lose and open it as well; this game has no editor, so it has no keys.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;
class RunTimeData;
class UiText;
class UiTextInput;

class CheatMenuM3 final : public Behaviour {
 public:
  static constexpr float kDefaultTimer = 2.5f;

  CheatMenuM3();

  Ref<RunTimeData> runTimeData;
  Ref<Node> cheatsMenuCanvas;
  Ref<UiText> _movesMade;
  Ref<UiTextInput> movesNumText;
  Ref<UiTextInput> boostersAmountText;
  Ref<UiTextInput> _goldAmount;
  Ref<UiTextInput> _livesAmount;
  bool isOpen = false;
  /// The hidden sequence; an empty one never opens the window.
  std::vector<std::string> cheatButtinIDToPress;
  /// Ids matched so far.
  int index = 0;
  float defaultTimer = kDefaultTimer;
  float actualTimer = kDefaultTimer;

  /// Bound to the buttons of the level's display, each passing its own id.
  void CheatButtonPressed(const std::string& cheatButtonIDPressed);
  void ShowCheatsMenu(bool show);
  /// Ends the level as won; only while the board waits for a move.
  void WinCheat();
  /// Ends the level as lost; only while the board waits for a move.
  void LoseCheat();
  /// The level's moves left become the typed number.
  void AddMoves();
  /// As the town's cheat window adds them.
  void AddBoosters();
  void SetGold();
  void SetLives();
  void RestartLevel();

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  /// Counts the sequence's time down from its first matched id, and starts it again when the time runs out.
  void CountDown();
  void ShowMovesMade();
  void RestartTestLevel();

  Contexts& _contexts;
  /// The count that the label shows, so that it is written only when that changes.
  int _shownMovesMade = -1;
};

}  // namespace ember

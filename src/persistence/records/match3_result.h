/// How the last level ended. The town's characters and the live events react to it; it is never saved.
#pragma once

namespace ember {

class Fields;

enum class Match3ResultTypes {
  Win = 1,
  Lose = 2,
  LastTurn = 4,
  NoScore = 8,
  LastTurnWin = Win | LastTurn,
  NoScoreLose = NoScore | Lose,
};

struct Match3Result {
  Match3ResultTypes Result{};

  bool operator==(const Match3Result&) const = default;

  void Describe(Fields& fields);
};

}  // namespace ember

/// The state of one level being played, which every other part of the puzzle reads: the working copy of the level
/// record, the rule, the colours in play, the moves, the score and the stars, the goals, and the window of a deep
/// level. One is made for each session; nothing writes the loaded record itself.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/board/grid/area.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ALevelGoal;
class BoosterButton;
class Content;
class CumulitiveBooster;
class FieldAssistant;
class IReactionProvider;
struct LevelDesign;
class LevelRule;
class SessionAssistant;

class SessionInfo final {
 public:
  /// A bake that still holds a ready match is tried again, up to this many bakes in all.
  static constexpr int kMaxBakes = 100;
  /// What an endless level tops its moves up by.
  static constexpr int kEndlessMovesTopUp = 10;

  /// Builds the session for the assistant's loaded level: the working copy, the colours, the rule, the baked colours
  /// and the goals.
  explicit SessionInfo(SessionAssistant& assistant);
  ~SessionInfo();
  SessionInfo(const SessionInfo&) = delete;
  SessionInfo& operator=(const SessionInfo&) = delete;

  /// The loaded record, not the working copy.
  const LevelDesign& GetLevelDesign() const;
  ember::Content& Content() const;
  ember::FieldAssistant& FieldAssistant() const;

  LevelDesign& Design() const { return *_design; }
  LevelRule& Rule() const { return *_rule; }
  const std::vector<Ref<ALevelGoal>>& Goals() const { return _goals; }
  std::vector<IReactionProvider*>& GetReactions() { return _reactions; }

  // Moves.
  void BurnMove();
  /// Never before the bonus on an endless level; otherwise no moves left.
  bool OutOfLimit() const;
  /// Tops an endless level up before the bonus.
  int GetMovesCount();
  /// Extra moves; `amount` may be negative.
  void AddMove(int amount);

  // Score and stars.
  int GetScore() const { return _score; }
  void AddScorePoint(int count);
  int GetStarCount() const;
  void ReachTheThiedStar();

  /// Every goal is complete; once so, for good.
  bool IsCompleteTarget();
  /// Moves a deep level's window as its goal asks; whether it moved (or `force`).
  bool DeepIndexUpdate(bool force);

  /// Chips counted towards the charged character booster.
  int CumulitiveBonuseKilledChips() const { return _cumulitiveBonuseKilledChips; }
  void SetCumulitiveBonuseKilledChips(int count);
  /// The count and the target.
  Event<int, int> CumulitiveBonuseKilledChipsChanged;

  /// A ready match in the working copy's colours: three in a row or a column, or a 2×2 square.
  bool CheckMatch3() const;
  /// The same test on any record: its chips' "color" parameters, by cell.
  static bool HasReadyMatch(const LevelDesign& design);
  /// The colours of the record's chips by cell.
  using ColorGrid = std::map<std::pair<int, int>, ItemColor>;
  /// The colours of the record's chips inside its grid, by cell.
  static ColorGrid ReadColors(const LevelDesign& design);
  static ItemColor GetColor(const ColorGrid& colors, Vec2i position);
  /// Four cells of one colour.
  static bool CheckSquare(const ColorGrid& colors, Vec2i a, Vec2i b, Vec2i c, Vec2i d);

  /// On a deep level, the row of the record at the bottom of the window.
  int DeepIndex = 0;
  /// Each colour of the level to itself, in the level's order.
  std::vector<std::pair<ItemColor, ItemColor>> ColorMask;
  Area ActiveArea;
  Ref<ember::CumulitiveBooster> CumulitiveBooster;
  Ref<BoosterButton> WannaApplyBooster;
  bool IsPlaying = false;
  /// Moves made outside the bonus.
  int MovesMade = 0;
  bool IsEndlessMoves = false;
  int starCount = 0;

 private:
  void SetEndlessMoves();
  void SetMask();
  void BakeColors();
  void AddModes();
  void ShowMoves();
  /// The record's character booster, under the rule's node.
  void MakeCumulitiveBooster();

  SessionAssistant* _assistant;
  std::unique_ptr<LevelDesign> _design;
  Ref<LevelRule> _rule;
  std::vector<Ref<ALevelGoal>> _goals;
  std::vector<IReactionProvider*> _reactions;
  int _score = 0;
  bool _isCompleteTarget = false;
  int _cumulitiveBonuseKilledChips = 0;
};

}  // namespace ember

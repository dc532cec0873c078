/// What the player did in a level, in the form in which a replay keeps it and plays it again. Each action is written
/// to the replay file under the type name that the file format gives it, and the file is read back by that name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ember {

class Json;

/// A board cell as the replay file writes it.
struct Position {
  int X = 0;
  int Y = 0;

  bool operator==(const Position&) const = default;
};

/// Where a replayed action lands: the puzzle as the player's own input would reach it.
class ReplayContext {
 public:
  virtual ~ReplayContext() = default;

  /// The swap rule swaps the chip at `from` towards its neighbour `to`.
  virtual void ReplaySwap(Position from, Position to) = 0;
  /// The swap rule's tap on a bomb, with the slots at the two cells; an empty position is no slot.
  virtual void ReplayTap(std::optional<Position> pressed, std::optional<Position> selected) = 0;
  /// The tracked button with that index is clicked, if there is one.
  virtual void ReplayButtonClick(int index) = 0;
  /// The board control clicks a cell.
  virtual void ReplayClick(Position cell) = 0;
  /// The board control taps the board.
  virtual void ReplayControlTap() = 0;
};

class ReplayableAction {
 public:
  virtual ~ReplayableAction() = default;

  virtual void Replay(ReplayContext& context) const = 0;

  /// The "$type" of the file.
  virtual std::string_view TypeName() const = 0;
  /// The action's own members, in the order of the file, without the keys that every action carries.
  virtual void WriteFields(std::string& out) const = 0;

  /// The whole object as it stands in the file.
  std::string ToJson() const;

  /// Throws `DataError` for an unknown "$type" or members that do not fit; `boardSize` bounds the cells.
  static std::unique_ptr<ReplayableAction> Read(const Json& json, int boardSize);
};

class SwapAction final : public ReplayableAction {
 public:
  static constexpr std::string_view kTypeName = "MatchThree.Orrowind.Replay.SwapAction";

  SwapAction(Position from, Position to) : _from(from), _to(to) {}

  void Replay(ReplayContext& context) const override { context.ReplaySwap(_from, _to); }
  std::string_view TypeName() const override { return kTypeName; }
  void WriteFields(std::string& out) const override;

 private:
  Position _from;
  Position _to;
};

class TapAction final : public ReplayableAction {
 public:
  static constexpr std::string_view kTypeName = "MatchThree.Orrowind.Replay.TapAction";

  TapAction(std::optional<Position> pressed, std::optional<Position> selected)
      : _pressed(pressed), _selected(selected) {}

  void Replay(ReplayContext& context) const override { context.ReplayTap(_pressed, _selected); }
  std::string_view TypeName() const override { return kTypeName; }
  void WriteFields(std::string& out) const override;

 private:
  std::optional<Position> _pressed;
  std::optional<Position> _selected;
};

class ButtonClickAction final : public ReplayableAction {
 public:
  static constexpr std::string_view kTypeName = "MatchThree.Orrowind.Replay.ButtonClickAction";

  explicit ButtonClickAction(int buttonIndex) : _buttonIndex(buttonIndex) {}

  void Replay(ReplayContext& context) const override { context.ReplayButtonClick(_buttonIndex); }
  std::string_view TypeName() const override { return kTypeName; }
  void WriteFields(std::string& out) const override;

 private:
  int _buttonIndex;
};

class ClickAction final : public ReplayableAction {
 public:
  static constexpr std::string_view kTypeName = "MatchThree.Orrowind.Replay.ClickAction";

  explicit ClickAction(Position clickedSlotPos) : _clickedSlotPos(clickedSlotPos) {}

  void Replay(ReplayContext& context) const override { context.ReplayClick(_clickedSlotPos); }
  std::string_view TypeName() const override { return kTypeName; }
  void WriteFields(std::string& out) const override;

 private:
  Position _clickedSlotPos;
};

class ClickControlTapAction final : public ReplayableAction {
 public:
  static constexpr std::string_view kTypeName = "MatchThree.Orrowind.Replay.ClickControlTapAction";

  void Replay(ReplayContext& context) const override { context.ReplayControlTap(); }
  std::string_view TypeName() const override { return kTypeName; }
  void WriteFields(std::string&) const override {}
};

}  // namespace ember

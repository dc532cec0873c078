/// A goal of a deep level, a level taller than the board: it tells which way the window moves, and how far it wants to
/// move now. The session asks the first such goal that is not yet complete after each turn.
#pragma once

namespace ember {

enum class DeepLevelDirection { Down = 0, Up = 1 };

class IDeepLevelGoal {
 public:
  virtual ~IDeepLevelGoal() = default;

  /// `Up` starts at the bottom of the record.
  virtual DeepLevelDirection GetDirection() const = 0;
  /// Rows to move the window by.
  virtual int ChangeDeepIndex() = 0;
};

}  // namespace ember

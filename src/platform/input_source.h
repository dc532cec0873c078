/// What the player did, as a phone would report it: fingers, the back key and typed text.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace ember {

struct FingerEvent {
  enum class Kind { Down, Move, Up, Cancel };

  Kind kind = Kind::Down;
  int finger = 0;
  /// In the display's coordinates.
  Vec2 position{0, 0};
};

enum class InputKey { Back, Enter, Backspace };

struct KeyEvent {
  InputKey key = InputKey::Back;
};

struct TextEvent {
  /// UTF-8.
  std::string text;
};

using InputEvent = std::variant<FingerEvent, KeyEvent, TextEvent>;

class InputSource {
 public:
  virtual ~InputSource() = default;

  /// Called once a tick: the events that belong to this tick, oldest first.
  virtual std::vector<InputEvent> TakeEvents() = 0;

  /// Where a mouse points, on a machine that has one. A pinch is then a turn of its wheel, meant for what is there.
  virtual std::optional<Vec2> HoverPosition() const { return std::nullopt; }
};

}  // namespace ember

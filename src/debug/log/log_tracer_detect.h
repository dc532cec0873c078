/// The hidden gesture that sends the captured log: eight quick taps in the top-right corner of the screen, each within
/// half a second of the one before. A tap elsewhere, or a longer pause, starts the count again. The answer of the log
/// service shows in the message box; a failed upload shows nothing, and the gesture can be made again.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ember {

class LogTracerDetect final : public Behaviour {
 public:
  static constexpr int kTapsToSend = 8;
  static constexpr float kTapWindowSeconds = 0.5f;
  /// Of the screen's width and height, from its top-right corner.
  static constexpr float kCornerShare = 0.07f;

  /// The position is in pixels from the lower left corner.
  static bool IsInCorner(Vec2 position, Vec2 screen);

  int Counter() const { return _counter; }
  bool IsSending() const { return _lockRequest; }

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;

  void CountTap(Vec2 position, Vec2 screen);
  void Send();

  int _counter = 0;
  bool _lockRequest = false;
  float _operationTime = 0;
};

}  // namespace ember

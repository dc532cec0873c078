/// What every bomb answers: whether a double tap or a swap sets it off, and how to set it off where it stands.
///
/// A bomb goes off whenever it is destroyed; `Explode` only hits the bomb's own cell, so whatever lies over it (a
/// block, a cover) takes that hit first.
#pragma once

namespace ember {

class IBomb {
 public:
  virtual ~IBomb() = default;

  virtual bool ActivatesByDoubleTap() const = 0;
  virtual bool ActivatesBySwap() const = 0;
  /// Hits the bomb's own cell with an explosion.
  virtual void Explode() = 0;
};

}  // namespace ember

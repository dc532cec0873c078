/// Fits the board to the screen: the board is laid out for the interface's reference size, and shrinks with a narrower
/// screen. It acts once, when it starts.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class Canvas;

class FieldScaler final : public Behaviour {
 public:
  /// The interface's root, whose canvas knows the reference size.
  Ref<Canvas> UIRoot;
  /// Leaves the position alone.
  bool OnlyScale = false;
  /// Scales both ways by the width.
  bool SaveAspect = true;
  /// Never grows the board beyond its size at the reference width.
  bool LimitedScale = true;

  /// The interface's width as a share of the reference width.
  float GetWidthScaleFactor() const;
  /// Scales and places the board for the present screen.
  void Apply();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override { Apply(); }

  void MeasureScreen();

  float _currentScreenHeight = 0;
  float _currentScreenWidth = 0;
  float _referenceWidth = 0;
  float _referenceHeight = 0;
};

}  // namespace ember

/// Gives a decoration a steady motion: turning, swelling, drifting and fading along sine waves about where it was put.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SpriteRenderer;
class UiGraphic;

class LinearAnimatior final : public Behaviour {
 public:
  /// Counts its own time from its start, rather than the game's clock.
  bool localTime = false;
  /// Deaf to the time scale.
  bool realTime = false;
  float time = 0;

  bool rotZ = false;
  float rotZampl = 0;
  float rotZfreq = 0;
  float rotZoffset = 0;
  float rotZphase = 0;
  /// Degrees a second of steady turning on top of the swing.
  float rotZvelocity = 0;

  bool sizeX = false;
  float sizeXampl = 0;
  float sizeXfreq = 0;
  float sizeXoffset = 0;

  bool sizeY = false;
  float sizeYampl = 0;
  float sizeYfreq = 0;
  float sizeYoffset = 0;

  bool posX = false;
  float posXampl = 0;
  float posXfreq = 0;
  float posXphase = 0;
  float posXoffset = 0;

  bool posY = false;
  float posYampl = 0;
  float posYfreq = 0;
  float posYphase = 0;
  float posYoffset = 0;

  bool alpha = false;
  float alphaAmpl = 0;
  float alphaFreq = 0;
  float alphaOffset = 0;
  float alphaPhase = 0;

  /// Takes the present place, scale, angle and alpha as the middle of each wave.
  void Recalculate();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnUpdate() override;

  void AdvanceClock();
  void ApplyAlpha(float value);

  Ref<SpriteRenderer> _sprite;
  Ref<UiGraphic> _graphic;
};

}  // namespace ember

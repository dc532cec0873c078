/*
 * Each frame advances a clock and sets angle, scale, position and alpha to a middle value plus a
 * sine of that clock. Nothing is added to the previous frame's result, so the waves do not drift.
 * The middles come from Recalculate, which OnStart runs after finding what to fade.
 */
#include "puzzle/ui/layout/linear_animatior.h"

#include <cmath>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_graphic.h"

namespace ember {

void LinearAnimatior::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("localTime", localTime);
  fields("realTime", realTime);
  fields("time", time);
  fields("rotZ", rotZ);
  fields("rotZampl", rotZampl);
  fields("rotZfreq", rotZfreq);
  fields("rotZoffset", rotZoffset);
  fields("rotZphase", rotZphase);
  fields("rotZvelocity", rotZvelocity);
  fields("sizeX", sizeX);
  fields("sizeXampl", sizeXampl);
  fields("sizeXfreq", sizeXfreq);
  fields("sizeXoffset", sizeXoffset);
  fields("sizeY", sizeY);
  fields("sizeYampl", sizeYampl);
  fields("sizeYfreq", sizeYfreq);
  fields("sizeYoffset", sizeYoffset);
  fields("posX", posX);
  fields("posXampl", posXampl);
  fields("posXfreq", posXfreq);
  fields("posXphase", posXphase);
  fields("posXoffset", posXoffset);
  fields("posY", posY);
  fields("posYampl", posYampl);
  fields("posYfreq", posYfreq);
  fields("posYphase", posYphase);
  fields("posYoffset", posYoffset);
  fields("alpha", alpha);
  fields("alphaAmpl", alphaAmpl);
  fields("alphaFreq", alphaFreq);
  fields("alphaOffset", alphaOffset);
  fields("alphaPhase", alphaPhase);
}

void LinearAnimatior::OnStart() {
  // Looked up only here, so fading switched on after the start finds nothing to act on.
  if (alpha) {
    _sprite = GetNode().Get<SpriteRenderer>();
    _graphic = GetNode().Get<UiGraphic>();
  }
  Recalculate();
}

void LinearAnimatior::Recalculate() {
  const Node& node = GetNode();
  // Replaces the offsets read from the template with the node's own values.
  sizeXoffset = node.LocalScale().x;
  sizeYoffset = node.LocalScale().y;
  rotZoffset = node.LocalAngle();
  posXoffset = node.LocalPosition().x;
  posYoffset = node.LocalPosition().y;
  if (alpha) {
    if (_sprite) {
      alphaOffset = _sprite->color.a;
    } else if (_graphic) {
      alphaOffset = _graphic->color.a;
    }
  }
}

void LinearAnimatior::AdvanceClock() {
  if (localTime) {
    // Local time builds on the template's value, so a starting time of 2 begins two seconds into
    // the waves; the shared clock overwrites it instead.
    time += realTime ? GameTime::RealDelta() : GameTime::Delta();
  } else {
    time = static_cast<float>(realTime ? GameTime::RealNow() : GameTime::Now());
  }
}

void LinearAnimatior::ApplyAlpha(float value) {
  // When the node has both, the sprite renderer is the one that fades, matching the choice in
  // Recalculate.
  if (_sprite) {
    _sprite->color.a = value;
  } else if (_graphic) {
    _graphic->color.a = value;
  }
}

// The phase goes into the time for turning and fading, but beside it for drifting: each wave keeps its authored feel.
void LinearAnimatior::OnUpdate() {
  AdvanceClock();
  Node& node = GetNode();
  if (rotZ) {
    // Frequencies are radians a second, so 2 gives a full swing in about 3.14 seconds. With a
    // phase of 0.5 the swing starts at sin(1), while a drift with the same numbers starts at
    // sin(0.5).
    node.SetLocalAngle(rotZoffset + std::sin(rotZfreq * (rotZphase + time)) * rotZampl + rotZvelocity * time);
  }
  if (sizeX || sizeY) {
    // Starts from the present scale, so an axis that is switched off keeps its value.
    Vec3 scale = node.LocalScale();
    if (sizeX) scale.x = sizeXoffset + std::sin(sizeXfreq * time) * sizeXampl;
    if (sizeY) scale.y = sizeYoffset + std::sin(sizeYfreq * time) * sizeYampl;
    node.SetLocalScale(scale);
  }
  if (posX || posY) {
    Vec3 position = node.LocalPosition();
    if (posX) position.x = posXoffset + std::sin(posXphase + posXfreq * time) * posXampl;
    if (posY) position.y = posYoffset + std::sin(posYphase + posYfreq * time) * posYampl;
    node.SetLocalPosition(position);
  }
  if (alpha) ApplyAlpha(alphaOffset + std::sin(alphaFreq * (alphaPhase + time)) * alphaAmpl);
}

}  // namespace ember

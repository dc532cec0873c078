/*
 * Stretches a line effect by moving each part's middle to half the length and setting its size
 * along x, so a new length replaces the old one.
 */
#include "puzzle/ui/effects/line_beam.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

void CentreOn(Node& part, float length) {
  Vec3 position = part.LocalPosition();
  // A length of 6 puts the middle at x = 3, so the part covers 0 to 6.
  position.x = length / 2;
  part.SetLocalPosition(position);
}

}  // namespace

void LineBeam::SetLength(float length) {
  for (const Ref<Node>& part : Stretched) {
    if (!part) continue;
    CentreOn(*part, length);
    Vec3 scale = part->LocalScale();
    scale.x = length;
    part->SetLocalScale(scale);
  }
  for (const Ref<ParticleEmitter>& emitter : Spread) {
    if (!emitter) continue;
    CentreOn(emitter->GetNode(), length);
    emitter->recipe.area.x = length;
  }
}

void LineBeam::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Stretched", Stretched);
  fields("Spread", Spread);
}

}  // namespace ember

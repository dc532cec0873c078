/*
 * Hands the registry the types of clips, timelines, cutout figures and particles, one call per
 * family, so a new type of a family joins the list on its line.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/animation/figures/cutout_figure.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/ribbons.h"
#include "engine/animation/timelines/timeline_director.h"

namespace ember {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Add<AnimationClip, ClipPlayer, StateGraph, StateAnimator>();
  types.Add<TimelineAsset, TimelineDirector>();
  types.Add<CutoutFigure>();
  types.Add<ParticleEmitter, UiParticles, LineRibbon, TrailRibbon>();
}

}  // namespace ember

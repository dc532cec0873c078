/*
 * Settles once, at the start, which clip to run and how, then hands speed, clock and position to
 * the clip player.
 */
#include "puzzle/ui/layout/animation_speed.h"

#include "engine/animation/clips/clip_player.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void AnimationSpeed::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("speed", speed);
  fields("offset", offset);
  fields("realTimeScale", realTimeScale);
  fields("anim", anim);
  fields("state", state);
}

void AnimationSpeed::OnStart() {
  if (!anim) anim = GetNode().Get<ClipPlayer>();
  if (!anim) return;
  // A named clip wins, then the one now playing, then the player's autoplay clip.
  if (state.empty()) state = anim->Current().empty() ? anim->autoplay : anim->Current();
  if (state.empty() || !anim->HasClip(state)) return;

  anim->speed = speed;
  anim->unscaled = realTimeScale;
  if (anim->Current() != state) anim->Play(state);
  // An offset of 0.25 in a two-second clip begins at 0.5 seconds.
  anim->SetPosition(offset * anim->LengthOf(state));
}

}  // namespace ember

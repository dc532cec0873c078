/*
 * Runs the clip through the node's `ContentAnimator`, which also tells when it is over; the score
 * variant adds only a text.
 */
#include "puzzle/ui/effects/animation_effect.h"

#include "engine/scene/scene_fields.h"
#include "engine/text/world_text.h"
#include "puzzle/board/animation/content_animator.h"

namespace ember {

void AnimationEffect::Initialize() {
  animator = GetNode().Get<ContentAnimator>();
  AEffect::Initialize();
}

void AnimationEffect::Launch() {
  // Covers a launch that comes before the animator was found.
  if (!animator) Initialize();
  if (animator) animator->Play(clipName);
}

// Without an animator it counts as complete, so the lifetime check does not wait forever.
bool AnimationEffect::IsComplete() const { return !animator || animator->IsComplete(clipName); }

void ScoreEffect::Describe(Fields& fields) {
  AnimationEffect::Describe(fields);
  fields("Label", Label);
}

void ScoreEffect::SetScore(const std::string& text) {
  if (Label) Label->text = text;
}

}  // namespace ember

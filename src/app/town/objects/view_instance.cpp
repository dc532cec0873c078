#include "app/town/objects/view_instance.h"

#include "app/town/objects/object_view.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

constexpr float kDropHeight = 1;
constexpr float kFadeSeconds = 0.25f;

/// The wait before a group's first sprite, and the length of each of its moves.
struct Timing {
  float lead;
  float seconds;
};

/// By `AnimationType`.
constexpr std::array<Timing, 4> kTimings{{{0.4f, 0.4f}, {0.4f, 0.4f}, {1.0f, 0.5f}, {0.1f, 0.4f}}};

/// Lifts the node, and returns its way back down.
Tween Fall(Node& node, float seconds) {
  const Vec3 rest = node.LocalPosition();
  node.SetLocalPosition(rest + Vec3(0, kDropHeight, 0));
  return Tweens::MoveLocal(node, TweenAxis::Y, rest.y, seconds);
}

}  // namespace

void ViewInstance::CheckInit() {
  for (auto& group : sequences) std::erase_if(group, [](const Ref<SpriteRenderer>& sprite) { return !sprite; });
  if (std::exchange(_isInitialized, true) || !LocalPoints.empty()) return;
  for (LocalPoint* point : GetNode().GetAllInChildren<LocalPoint>(Among::All)) LocalPoints.push_back(point);
}

void ViewInstance::PrepareSequence() {
  if (!_isInitialized) {
    EngineLog::Error("ObjectView is not initialized(disabled as possibly reason): " + GetNode().Path());
  }
  CheckInit();
  for (const auto& group : sequences) {
    for (const Ref<SpriteRenderer>& sprite : group) {
      if (animationType == AnimationType::Drop) {
        sprite->color.a = 0;
      } else if (animationType != AnimationType::InvertScale) {
        sprite->GetNode().SetLocalScale(Vec3(0));
      }
    }
  }
}

float ViewInstance::Animate() {
  // A sprite that is still falling would take its present height for the one to come to rest at.
  Tweens::Complete(*this);
  ForeseeOvershoot();
  PrepareSequence();

  const float step = animationType == AnimationType::Drop ? dropTimeInterval : scaleTimeInterval;
  float total = 0;
  for (const auto& group : sequences) {
    for (std::size_t place = 0; place < group.size(); ++place) {
      const Ref<Node> node = group[place]->GetNode();
      const TweenSequence sequence(*this);
      AppendMoves(sequence, *group[place], step * static_cast<float>(place));
      if (particlesOnComplete) sequence.AppendCall(node.Get(), [this, node] { PlayEffect(*node); });
      total += step;
    }
  }
  return total;
}

// Springing up or shrinking away, a sprite passes the size that it has at rest for a while, and drawn that much larger
// it may need its page at its size where its smaller copies did: the page is brought in ahead.
void ViewInstance::ForeseeOvershoot() const {
  if (animationType == AnimationType::Drop) return;
  for (const auto& group : sequences) {
    for (const Ref<SpriteRenderer>& sprite : group) {
      if (sprite) ForeseeGrowth(*sprite, 1 + kBackOvershoot);
    }
  }
}

void ViewInstance::AppendMoves(const TweenSequence& sequence, SpriteRenderer& sprite, float delay) const {
  Node& node = sprite.GetNode();
  const auto [lead, seconds] = kTimings.at(static_cast<std::size_t>(animationType));
  sequence.AppendPause(delay + lead);
  switch (animationType) {
    case AnimationType::Drop:
      sequence.Append(Tweens::Fade(sprite, 1, kFadeSeconds)).Join(Fall(node, seconds));
      break;
    case AnimationType::Scale:
      sequence.Append(Tweens::Scale(node, 1, seconds).Eased(Ease::OutBack));
      break;
    case AnimationType::ScaleAndDrop:
      sequence.Append(Tweens::Scale(node, 1, seconds).Eased(Ease::OutBack)).Append(Fall(node, seconds));
      break;
    case AnimationType::InvertScale:
      sequence.Append(Tweens::Scale(node, 0, seconds).Eased(Ease::InBack));
      break;
  }
}

void ViewInstance::PlayEffect(const Node& spriteNode) const {
  if (!particlesOnComplete) return;
  if (auto* particles = spriteNode.GetInChildren<ParticleEmitter>()) particles->Play();
}

void ViewInstance::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Id", Id);
  fields("LocalPoints", LocalPoints);
  fields("animationType", animationType);
  fields("particlesOnComplete", particlesOnComplete);
  fields("dropTimeInterval", dropTimeInterval);
  fields("scaleTimeInterval", scaleTimeInterval);
  fields("sequence1", sequences[0]);
  fields("sequence2", sequences[1]);
  fields("sequence3", sequences[2]);
  fields("sequence4", sequences[3]);
  fields("sequence5", sequences[4]);
}

void BuildingViewInstance::Describe(Fields& fields) {
  ViewInstance::Describe(fields);
  fields("InstallDirector", InstallDirector);
}

void PointViewInstance::Describe(Fields& fields) {
  ViewInstance::Describe(fields);
  fields("SitDirection", SitDirection);
  fields("CanSit", CanSit);
}

}  // namespace ember

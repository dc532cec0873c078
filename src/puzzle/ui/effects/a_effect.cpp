#include "puzzle/ui/effects/a_effect.h"

#include <algorithm>

#include "engine/animation/particles/burst_pool.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/ui/colors/set_sprite_color.h"

namespace ember {
namespace {

/// A left-behind piece without particles goes after this long.
constexpr float kLeftBehindSeconds = 1;

}  // namespace

void AEffect::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("killAfterLifetime", killAfterLifetime);
}

void AEffect::Initialize() {
  sound = GetNode().Get<ContentSound>();
  animator = GetNode().Get<ContentAnimator>();
  if (sound) sound->Inject(RunTimeData.Get());
  ALiveContent::Initialize();
}

void AEffect::Play() {
  if (isStarted) return;
  GetNode().SetActive(true);
  isStarted = true;
  Launch();
  if (killAfterLifetime) StartRoutine(LifetimeCheck());
  if (!GetNode().Parent() && RunTimeData.Get()) {
    if (Node* folder = FieldAssistant().SceneFolder.Get()) GetNode().SetParent(folder);
  }
}

void AEffect::OnStart() {
  if (!isStarted) Play();
}

AnyWait AEffect::UntilComplete() {
  // Asked once a frame by the scheduler, without waking the routine for each answer.
  return WaitUntil([this] { return IsComplete(); });
}

Routine AEffect::LifetimeCheck() {
  co_await UntilComplete();
  Kill();
}

void AEffect::Repaint(ItemColor color) {
  for (SetSpriteColor* colorer : GetNode().GetAllInChildren<SetSpriteColor>(Among::All))
    colorer->SetColor(color, false);
}

void AEffect::LeaveBehind(std::string_view childName) {
  const Node* child = GetNode().Find(childName);
  if (!child) return;
  Node* parent = GetNode().Parent();
  // A burst is kept for the next flight of the same template: copying and destroying it cost more than its playing.
  const Node* kind = parent && BurstPool::Keeps(*child) ? KindOf(*child, childName) : nullptr;
  Node& copy = kind ? Service<BurstPool>().Take(*child, *kind, *parent) : child->Instantiate(parent);
  copy.SetPosition(child->Position());
  copy.SetActive(true);
  float lasts = kLeftBehindSeconds;
  for (const ParticleEmitter* emitter : copy.GetAllInChildren<ParticleEmitter>(Among::All)) {
    lasts = std::max(lasts, emitter->LongestRun());
  }
  // The copy goes with the scene if the scene goes first.
  CallAfter(lasts, [piece = Ref(&copy), kind = Ref(kind)] {
    Node* live = piece.Get();
    if (!live) return;
    if (kind) {
      Service<BurstPool>().PutBack(*live, *kind);
    } else {
      live->Destroy();
    }
  });
}

const Node* AEffect::KindOf(const Node& child, std::string_view childName) const {
  // Nothing changes a burst of a pooled effect, so the template's own is what all copies of it are alike to.
  const Node* original = Original ? Original->Find(childName) : nullptr;
  return original ? original : &child;
}

void AEffect::OnKill() {
  ALiveContent::OnKill();
  isStarted = false;
}

}  // namespace ember

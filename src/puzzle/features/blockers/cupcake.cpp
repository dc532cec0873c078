/*
 * Sets up a cupcake from the level's parameters and plays what a lost layer looks and sounds like.
 * ApplyContentSettings stores the count, jumps the effect animator to the matching state and then
 * paints the chip; from there OnChangeLayer moves the look along by triggers alone, so the two
 * have to agree on the starting state. Animators, sounds and particles are optional references,
 * and a step whose reference is empty is passed over.
 */
#include "puzzle/features/blockers/cupcake.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/animation/clips/state_animator.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

constexpr std::string_view kLayerDown = "LayerDown";
constexpr std::string_view kDestroying = "Destroying";

}  // namespace

void Cupcake::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  int layers = layer ? layer->Int() : 1;
  // With no looks listed GetLayerCount() is 0, so the upper bound is raised to 1; std::clamp needs
  // its low end no higher than its high end.
  const int most = std::max(GetLayerCount(), 1);
  if (layers < 1 || layers > most) {
    // A downloaded level may ask for what the cupcake cannot show; it gets the nearest count that it can.
    EngineLog::Warning(fmt::format("The cupcake at ({}, {}) is given {} layers, of 1 to {}", slot.Position.x,
                                   slot.Position.y, layers, most));
    layers = std::clamp(layers, 1, most);
  }
  SetLayer(layers);
  ShowLayerState(layers);
  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  ItemColor painted = color ? color->ItemColor : ItemColor::Unknown;
  // Unknown passes through without a warning; any other colour has to be one of the physical ones.
  if (painted != ItemColor::Unknown && std::ranges::count(ItemColorUtils::PhysicalColors(), painted) == 0) {
    // No chip would ever match it: it takes the level's first colour.
    const SessionInfo* session = Current();
    const ItemColor fallback = session && !session->Design().colorsToGenerate.empty()
                                   ? session->Design().colorsToGenerate.front()
                                   : ItemColor::Red;
    EngineLog::Warning(fmt::format("The cupcake at ({}, {}) is given the colour {}, which no chip has", slot.Position.x,
                                   slot.Position.y, static_cast<int>(painted)));
    painted = fallback;
  }
  Repaint(*this, painted);
}

void Cupcake::ShowLayerState(int layer) {
  StateAnimator* animator = EffectAnimator.Get();
  if (!animator || LayerStateNames.empty()) return;
  // The early return on an empty list keeps the clamp's range valid. With three looks, a count of
  // 5 becomes 3 and plays entry 2.
  const int shown = std::clamp(layer, 1, GetLayerCount());
  animator->Play(LayerStateNames[static_cast<std::size_t>(shown - 1)]);
}

void Cupcake::OnChangeLayer(int layer) {
  const ember::Slot* slot = GetSlot();
  Log::MessageFormat("Change layer: {0}({1}) at cupcake: {2} at {3}", layer, Layer(), GetNode().name,
                     slot ? std::optional(slot->Position) : std::nullopt);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDown);
  // A count above its looks shows the thickest look until it comes within them.
  if (StateAnimator* animator = EffectAnimator.Get(); animator && layer < GetLayerCount()) {
    // With three looks, a drop from 4 to 3 fires nothing, since the thickest look is already
    // right, and a drop from 3 to 2 fires once.
    animator->SetTrigger(EffectTriggerName);
  }
  if (ParticleEmitter* crumbs = Effect.Get()) {
    crumbs->GetNode().SetActive(true);
    for (ParticleEmitter* emitter : crumbs->GetNode().GetAllInChildren<ParticleEmitter>(Among::All)) emitter->Play();
  }
}

// The sound is started and left; the routine lasts as long as the clip, and ends at once without
// an animator.
Routine Cupcake::Destroying() {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* animator = Animator.Get()) co_await animator->PlayAndWait(kDestroying);
}

void Cupcake::OnKill() {
  if (StateAnimator* animator = EffectAnimator.Get()) animator->GetNode().SetLocalScale(Vec3(1, 1, 1));
  AChip::OnKill();
}

void Cupcake::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("Layer", _layer);
  fields("Effect", Effect);
  fields("EffectAnimator", EffectAnimator);
  fields("EffectTriggerName", EffectTriggerName);
  fields("LayerStateNames", LayerStateNames);
}

}  // namespace ember

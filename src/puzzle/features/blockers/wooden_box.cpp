/*
 * Keeps the pictures of a layered blocker in step with its layer count. At set-up the authored
 * count is clamped and the surplus pictures are hidden silently; a later layer change runs the
 * same hiding step with sound, animation and effects. The two neighbour-hit behaviours live from
 * Initialize to OnKill.
 */
#include "puzzle/features/blockers/wooden_box.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"

namespace ember {
namespace {

constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kLayerDown = "LayerDown";
constexpr std::string_view kDestroying = "Destroying";

}  // namespace

void WoodenBox::Initialize() {
  ABlock::Initialize();
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
}

// Hiding goes one way in TakeOffFrom, so the pictures taken off in play have to be shown again
// here before the next use.
void WoodenBox::OnKill() {
  ABlock::OnKill();
  if (_nearMatchBeh) _nearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _nearMatchBeh.reset();
  _nearRiddleBeh.reset();
  for (const Ref<Node>& picture : layerObjects) {
    if (Node* shown = picture.Get()) shown->SetActive(true);
  }
}

void WoodenBox::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  const int authored = layer ? layer->Int() : 0;
  // With three pictures an authored 5 becomes 3, and a missing or 0 value becomes 1. The inner max
  // keeps the upper bound at 1 or more when there are no pictures, because clamp needs low <=
  // high.
  _layer = std::clamp(authored, 1, std::max(1, GetLayerCount()));
  if (_layer != authored) {
    EngineLog::Warning(fmt::format("{}: {} layers are not among the 1 to {} this box has; it starts with {}",
                                   IdOnTheField(), authored, GetLayerCount(), _layer));
  }
  TakeOffFrom(_layer, false);
}

void WoodenBox::OnChangeLayer(int layer) {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
  TakeOffFrom(layer, true);
}

void WoodenBox::TakeOffFrom(int layer, bool withEffects) {
  // From the top down: with three pictures and `layer` 1, index 2 goes first and then index 1.
  for (int index = GetLayerCount() - 1; index >= std::max(layer, 0); --index) {
    Node* picture = layerObjects[static_cast<std::size_t>(index)].Get();
    // A picture already hidden is passed over, so its effect does not play a second time.
    if (!picture || !picture->IsActiveSelf()) continue;
    if (withEffects) PlayEffectHere(layerEffects, index);
    picture->SetActive(false);
  }
}

Routine WoodenBox::Destroying() {
  PlayEffectHere(layerEffects, 0);
  co_await PlayDestroyingClip();
}

void WoodenBox::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("layerObjects", layerObjects);
  fields("layerEffects", layerEffects);
  fields("Layer", _layer);
}

}  // namespace ember

/*
 * Shows and breaks the layers of a glass. The count passed to OnChangeLayer is what remains, and
 * it picks both the effect to play and, less one, the picture to show; Destroying covers the final
 * break with effect 0 and then waits for the clip. The listener for chips destroyed above is made
 * in Initialize and dropped in OnKill, so it does not outlast a life.
 */
#include "puzzle/features/blockers/glass.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"

namespace ember {
namespace {

constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kLayerDown = "LayerDown";

}  // namespace

void Glass::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  _layer = layer ? layer->Int() : 0;
  if (_layer < 1) {
    // Logged before the correction, so that the warning carries the level's own number; a missing
    // parameter counts as 0 and warns too.
    EngineLog::Warning(fmt::format("{}: {} layers of glass make one", IdOnTheField(), _layer));
    _layer = 1;
  }
  ShowState(_layer - 1);
}

void Glass::Initialize() {
  ASlotModifier::Initialize();
  // Each life listens afresh, however the glass came onto the board.
  _aboveDestroyedBeh = std::make_unique<HitOnAboveChipDestroyed>(*this);
}

void Glass::OnChangeLayer(int layer) {
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDown);
  // Going from 3 layers to 2 asks for entry 2 of Effects and shows entry 1 of States.
  PlayEffectHere(Effects, layer);
  ShowState(layer - 1);
}

void Glass::ShowState(int index) {
  for (std::size_t i = 0; i < States.size(); ++i) {
    if (Node* state = States[i].Get()) state->SetActive(static_cast<int>(i) == index);
  }
}

Routine Glass::Destroying() {
  PlayEffectHere(Effects, 0);
  co_await PlayDestroyingClip();
}

bool Glass::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  if (dynamic_cast<const FreeTreasureGoal*>(&goal)) return true;
  const auto* collection = dynamic_cast<const CollectionGoal*>(&goal);
  // A collection goal without a target is turned down before the target is looked into.
  return collection && collection->target && EqualContent(collection->target.Root().Get<ALiveContent>());
}

void Glass::OnKill() {
  if (_aboveDestroyedBeh) _aboveDestroyedBeh->OnKill();
  _aboveDestroyedBeh.reset();
  ASlotModifier::OnKill();
}

void Glass::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("States", States);
  fields("Effects", Effects);
  fields("Layer", _layer);
}

}  // namespace ember

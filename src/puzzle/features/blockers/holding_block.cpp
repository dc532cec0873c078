/*
 * Runs the layers of a block that lies over a chip. Its colour is read through the slot at each
 * call and not stored, so it follows whichever chip lies there. The stored count drives the look
 * through UpdateState, and _pressed remembers a finger on the block so that a lost layer can end
 * the press. A concrete kind adds effects through PlayLayerEffect, which gets 0 on destruction.
 */
#include "puzzle/features/blockers/holding_block.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/clips/state_animator.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

constexpr std::string_view kLayerDown = "LayerDown";
/// A point of score for each layer that a hit takes.
constexpr int kLayerScore = 1;

}  // namespace

ItemColor HoldingBlock::Color() const {
  const ember::Slot* slot = GetSlot();
  const AChip* chip = slot ? slot->Chip() : nullptr;
  const IColored* colored = chip ? chip->Colored() : nullptr;
  return colored ? colored->Color() : ItemColor::Unknown;
}

void HoldingBlock::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  const int authored = layer ? layer->Int() : 0;
  // std::clamp needs GetLayerCount() to be at least 1, so a kind must report one layer or more.
  // With three layers, 5 becomes 3, and a missing parameter, read as 0, becomes 1; both are
  // logged.
  _layer = std::clamp(authored, 1, GetLayerCount());
  if (_layer != authored) {
    EngineLog::Warning(fmt::format("{}: {} layers are not among the 1 to {} it has; it starts with {}", IdOnTheField(),
                                   authored, GetLayerCount(), _layer));
  }
  // SetColor ignores its value here; the colour comes from the chip, which must already be in the
  // slot.
  ASlotContent::Repaint(*this, Color());
  UpdateState();
}

void HoldingBlock::UpdateState() {
  StateAnimator* animator = TransitionAnimator.Get();
  if (!animator || LayersNames.empty()) return;
  const int index = std::clamp(_layer - 1, 0, static_cast<int>(LayersNames.size()) - 1);
  animator->Play(LayersNames[static_cast<std::size_t>(index)]);
}

void HoldingBlock::OnChangeLayer(int layer) {
  if (SessionInfo* session = Current()) session->AddScorePoint(kLayerScore);
  if (_pressed) OnUnpress();
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDown);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
  // UpdateState reads _layer, not the argument, so the new count has to be stored before this
  // call.
  UpdateState();
  PlayLayerEffect(layer);
}

void HoldingBlock::OnKill() {
  ABlock::OnKill();
  // Killed under a finger, it is not pressed when it comes back.
  _pressed = false;
}

void HoldingBlock::OnPress() {
  ABlock::OnPress();
  _pressed = true;
}

void HoldingBlock::OnUnpress() {
  ABlock::OnUnpress();
  _pressed = false;
}

Routine HoldingBlock::Destroying() {
  PlayLayerEffect(0);
  co_await PlayDestroyingClip();
}

void HoldingBlock::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("TransitionAnimator", TransitionAnimator);
  fields("LayersNames", LayersNames);
  fields("Layer", _layer);
}

}  // namespace ember

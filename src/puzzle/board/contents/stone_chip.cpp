#include "puzzle/board/contents/stone_chip.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {
namespace {

constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kBreakEffect = "Cookie_Break";
constexpr std::string_view kLayerDownSound = "LayerDown";
constexpr std::string_view kDestroyingSound = "Destroying";

}  // namespace

void StoneChip::Initialize() {
  const auto needHit = [this](const ASlotContent& content) { return NeedHit(content); };
  // The match-date check stays on: one layer per match step from the matches around it.
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearMatchBeh->CheckCondition(needHit);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
  _nearRiddleBeh->CheckCondition(needHit);
  AChip::Initialize();
}

bool StoneChip::NeedHit(const ASlotContent& content) const {
  const Slot* slot = GetSlot();
  if ((slot && slot->IsBlockedByContent()) || &content == this) return false;
  return !dynamic_cast<const StoneChip*>(&content) && content.GetSlot() && slot;
}

void StoneChip::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  const int layers = layer ? static_cast<int>(layer->Float) : 0;
  SetLayer(layers == 0 ? 1 : layers);
  OnChangeLayer(Layer());
}

void StoneChip::OnChangeLayer(int /*layer*/) {
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDownSound);
  const SpriteRef* picture = LayerPicture(Layer());
  SpriteRenderer* renderer = _renderer.Get();
  if (picture && renderer) renderer->sprite = *picture;
  ShowDestroyEffect(Layer());
}

const SpriteRef* StoneChip::LayerPicture(int layer) const {
  if (_layers.empty()) return nullptr;
  if (layer >= 1 && layer <= GetLayerCount()) return &_layers[static_cast<std::size_t>(layer - 1)];
  // A level may ask for more layers than the stone can show; it shows its thickest.
  EngineLog::Warning(fmt::format("{}: no picture for {} layers, of {}", IdOnTheField(), layer, GetLayerCount()));
  return layer < 1 ? &_layers.front() : &_layers.back();
}

void StoneChip::ShowDestroyEffect(int /*layer*/) {
  if (!RunTimeData || !RunTimeData->Content || !Content().GetPrefab(kBreakEffect)) return;
  Node* effect = Content().GetItem(kBreakEffect);
  if (!effect) return;
  effect->SetPosition(GetNode().Position());
  effect->SetActive(true);
  // Off the stone, so that it stays where it is when the stone moves or goes.
  effect->SetParent(nullptr);
  if (AEffect* played = effect->Get<AEffect>()) played->Play();
}

Routine StoneChip::Destroying() {
  ShowDestroyEffect(Layer());
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroyingSound);
  co_await NextFrame{};
}

void StoneChip::OnKill() {
  // A pooled stone comes back unclaimed, or the next cross of rockets would run through it.
  WillBeHitByRocket = false;
  if (_nearMatchBeh) _nearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  AChip::OnKill();
}

void StoneChip::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("Layer", _layer);
  fields("_renderer", _renderer);
  fields("_layers", _layers);
}

}  // namespace ember

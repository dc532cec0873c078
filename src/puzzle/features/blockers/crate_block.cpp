/*
 * Keeps a crate's layers and colour, and makes its picture follow them. `Initialize` creates the
 * two behaviours that watch the neighbouring cells, and `OnKill` drops them. In between,
 * `ApplyContentSettings` must run before the crate has a state worth showing, which
 * `_contentReady` records. A lost layer goes through `OnChangeLayer`, the end of the crate through
 * `Destroying`, and both play the break effect of its colour.
 */
#include "puzzle/features/blockers/crate_block.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/clips/state_animator.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"

namespace ember {
namespace {

constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kLayerDown = "LayerDown";
constexpr std::string_view kStackChanged = "StackChanged";

}  // namespace

void CrateBlock::Initialize() {
  ABlock::Initialize();
  // Never in a match, also when a box throws it onto the board.
  CanBeMatched = false;
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  // With the colour check on, a match of another colour beside the crate leaves it alone.
  _nearMatchBeh->CheckColor(true);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
  _nearRiddleBeh->CheckColor(true);
}

void CrateBlock::OnKill() {
  ABlock::OnKill();
  // The behaviours are told of the end before they are released, and the tests allow for a crate
  // killed without having them.
  if (_nearMatchBeh) _nearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _nearMatchBeh.reset();
  _nearRiddleBeh.reset();
  // Until the next settings are read, `OnEnable` must not show the layers of the life that ends
  // here.
  _contentReady = false;
  _pressed = false;
}

void CrateBlock::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  // A missing parameter counts as 0 and so is reported too: 0 becomes 1, and 9 becomes 6.
  const int authored = layer ? layer->Int() : 0;
  _layer = std::clamp(authored, 1, kLayerCount);
  if (_layer != authored) {
    EngineLog::Warning(fmt::format("{}: {} layers are not among the 1 to {} a crate has; it starts with {}",
                                   IdOnTheField(), authored, kLayerCount, _layer));
  }
  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  ItemColor painted = color ? color->ItemColor : ItemColor::Unknown;
  if (!ItemColorUtils::IsPhysicalColor(painted)) {
    // A crate of no colour could never be worn down by a match beside it: it takes the level's first.
    const SessionInfo* session = Current();
    const std::vector<ItemColor>* colors = session ? &session->Design().colorsToGenerate : nullptr;
    // Red is the last resort, for when there is no session or its level lists no colours.
    painted = colors && !colors->empty() ? colors->front() : ItemColor::Red;
    EngineLog::Warning(fmt::format("{}: a crate needs a colour of the board; it takes the colour {}", IdOnTheField(),
                                   static_cast<int>(painted)));
  }
  _color = painted;
  CanBeMatched = false;
  // Painting and `ShowState` read the members, so both come after colour and layer are settled.
  ASlotContent::Repaint(*this, _color);
  ShowState();
  _contentReady = true;
}

void CrateBlock::OnEnable() {
  // The animator forgets its state while the crate is hidden.
  if (_contentReady) ShowState();
}

void CrateBlock::ShowState() {
  StateAnimator* animator = TransitionAnimator.Get();
  // The empty list has to be refused before the clamp, whose upper bound would otherwise be -1.
  // With four names and six layers left, the last name, entry 3, is shown.
  if (!animator || LayersNames.empty()) return;
  const int index = std::clamp(_layer, 0, static_cast<int>(LayersNames.size()) - 1);
  animator->Play(LayersNames[static_cast<std::size_t>(index)]);
}

// Passing false on means that even a hit meant to break everything goes through the layers.
int CrateBlock::Hit(HitReason reason, bool /*ignoreLayers*/) { return ABlock::Hit(reason, false); }

void CrateBlock::OnChangeLayer(int layer) {
  if (_pressed) OnUnpress();
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDown);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
  PlayBreakEffect();
  // Stored before `ShowState`, which picks the picture from `_layer`.
  _layer = layer;
  ShowState();
}

// The colour's number is the index into `Colors`, so the order of that list on the template
// matters.
void CrateBlock::PlayBreakEffect() { PlayEffectHere(Colors, static_cast<int>(_color), _color); }

Routine CrateBlock::Destroying() {
  // The effect starts together with the clip; only the clip is waited for.
  PlayBreakEffect();
  co_await PlayDestroyingClip();
}

void CrateBlock::OnPress() {
  ABlock::OnPress();
  _pressed = true;
}

void CrateBlock::OnUnpress() {
  ABlock::OnUnpress();
  _pressed = false;
}

std::vector<std::string> CrateBlock::GetSoundNames() const {
  std::vector<std::string> names = ABlock::GetSoundNames();
  names.emplace_back(kStackChanged);
  return names;
}

void CrateBlock::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("TransitionAnimator", TransitionAnimator);
  fields("LayersNames", LayersNames);
  fields("Colors", Colors);
  fields("WillBeHitByRocket", WillBeHitByRocket);
  fields("Layer", _layer);
  fields("Color", _color);
}

}  // namespace ember

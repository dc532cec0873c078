/*
 * Aims, tints and animates a butterfly while its launcher moves it. CreateButterfly stores a
 * target point and turns the update phase on; from then on each update turns the node towards that
 * point from wherever it has got to. Land clears the flying flag, and the next update then
 * switches its own phase off. OnKill shows the wings again and resets the angle, so the next
 * flight starts clean.
 */
#include "puzzle/features/bombs/one_butterfly_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/ui/colors/real_colors.h"

namespace ember {
namespace {

// A colour without an entry gets the tint of the first one, so the table must not be empty once it
// has been initialised.
Rgba EffectColor(ItemColor itemColor) {
  if (RealColors::RiddleBombEffectColors().empty()) RealColors::InitEffectColors();
  const auto& table = RealColors::RiddleBombEffectColors();
  const auto found = std::ranges::find(table, itemColor, &std::pair<ItemColor, Rgba>::first);
  return found == table.end() ? table.front().second : found->second;
}

}  // namespace

void OneButterflyBehaviour::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("butterflySystem", butterflySystem);
  fields("_subsytems", _subsytems);
  fields("_wings", _wings);
}

void OneButterflyBehaviour::CreateButterfly(const Node& target, ItemColor itemColor) {
  // Stored by value, so the heading stays the same when the chip falls or goes during the flight.
  _targetPosition = target.Position();
  _isFlying = true;
  SetWantsPhase(TickPhase::Update, true);
  ShowWings(true);
  SetColor(itemColor);
  RotateToTarget();
  if (ParticleEmitter* system = butterflySystem.Get()) system->Play();
}

void OneButterflyBehaviour::SetColor(ItemColor itemColor) {
  const Rgba color = EffectColor(itemColor);
  if (ParticleEmitter* system = butterflySystem.Get()) system->recipe.startColor = ColorRamp(color);
  for (const Ref<ParticleEmitter>& system : _subsytems) {
    if (system) system->recipe.startColor = ColorRamp(color);
  }
  for (const Ref<SpriteRenderer>& wing : _wings) {
    if (wing) wing->color = color;
  }
}

void OneButterflyBehaviour::RotateToTarget() {
  const Vec3 own = GetNode().Position();
  // The rise comes first: a target one unit right and one up gives 45 degrees.
  const float degrees = glm::degrees(std::atan2(_targetPosition.y - own.y, _targetPosition.x - own.x));
  GetNode().SetLocalAngle(degrees);
}

void OneButterflyBehaviour::Land() {
  _isFlying = false;
  ShowWings(false);
  if (ParticleEmitter* system = butterflySystem.Get()) system->Stop();
  for (const Ref<ParticleEmitter>& system : _subsytems) {
    if (system) system->Stop();
  }
}

void OneButterflyBehaviour::ShowWings(bool isShown) {
  for (const Ref<SpriteRenderer>& wing : _wings) {
    if (wing) wing->GetNode().SetActive(isShown);
  }
}

void OneButterflyBehaviour::OnUpdate() {
  if (!_isFlying) {
    // Landed or waiting in its pool, it has no heading to keep until it is sent off again.
    SetWantsPhase(TickPhase::Update, false);
    return;
  }
  RotateToTarget();
}

void OneButterflyBehaviour::OnKill() {
  _isFlying = false;
  ShowWings(true);
  GetNode().SetLocalAngle(0);
  ALiveContent::OnKill();
}

}  // namespace ember

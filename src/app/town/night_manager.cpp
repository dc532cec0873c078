/*
 * Keeps a `LightPass` on the manager's own node in step with the manager: it is found or added on
 * creation, switched on and off with the manager, and its strength serves as the alpha. On
 * enabling and in each late update the night camera takes over the size and position of the town
 * camera, so that both pictures cover the same area.
 */
#include "app/town/night_manager.h"

#include "engine/data/field_types.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void NightManager::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("NightCamera", NightCamera);
  fields("AnimationTime", AnimationTime);
  fields("Curve", Curve);
}

LightPass* NightManager::Pass() const { return GetNode().Get<LightPass>(); }

void NightManager::OnCreate() {
  LightPass* pass = Pass();
  if (!pass) pass = &GetNode().Add<LightPass>();
  pass->source = NightCamera;
  // The pass may be new or may come with a state of its own, so it takes the manager's here.
  pass->SetEnabled(IsEnabled());
}

void NightManager::OnEnable() {
  if (LightPass* pass = Pass()) pass->SetEnabled(true);
  FollowTownCamera();
}

void NightManager::OnDisable() {
  if (LightPass* pass = Pass()) pass->SetEnabled(false);
}

void NightManager::OnLateUpdate() { FollowTownCamera(); }

void NightManager::SetAlpha(float alpha) {
  if (LightPass* pass = Pass()) pass->strength = alpha;
}

float NightManager::GetAlpha() const {
  const LightPass* pass = Pass();
  return pass ? pass->strength : 0;
}

/// The lights are drawn over the very part of the world that the town's camera sees, however it zooms.
void NightManager::FollowTownCamera() const {
  const auto* town = GetNode().Get<OrthoCamera>();
  if (!town || !NightCamera) return;
  NightCamera->size = town->size;
  NightCamera->GetNode().SetPosition(GetNode().Position());
}

}  // namespace ember

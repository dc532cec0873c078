/*
 * Announces a loaded area through an input entity that carries its master node, and switches that
 * node off. World and Land share one helper for this, and World adds its camera bounds to the
 * entity that comes back.
 */
#include "app/town/world.h"

#include "ecs/contexts.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

InputEntity& PublishAndSwitchOff(const SceneMasterComponent& master) {
  InputEntity& entity = Contexts::sharedInstance().input.CreateEntity();
  entity.AddSceneMaster(master.SceneMasterGameobject);
  // Switched off only once the entity holds it, so the node can still be reached to wake it. Data
  // must name a node, as it is followed untested.
  master.SceneMasterGameobject->SetActive(false);
  return entity;
}

}  // namespace

void World::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("CameraBoundsComponent", CameraBoundsComponent);
  fields("SceneMasterComponent", SceneMasterComponent);
}

void World::OnCreate() {
  PublishAndSwitchOff(SceneMasterComponent).AddCameraBounds(CameraBoundsComponent.CameraBounds);
}

void Land::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SceneMasterComponent", SceneMasterComponent);
}

void Land::OnCreate() { PublishAndSwitchOff(SceneMasterComponent); }

}  // namespace ember

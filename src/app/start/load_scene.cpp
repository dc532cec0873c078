/*
 * Replaces the loaded scenes by another one: at the start, after the version test, or on a click.
 */
#include "app/start/load_scene.h"

#include "app/loading/scene_names.h"
#include "debug/log/log_tracer.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "foundation/content/content_updater.h"

namespace ember {

void SceneRelay::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Scene", Scene, SceneName{});
}

void SceneRelay::OnStart() { Scenes().Load(Scene); }

// Overrides the relay's own start, which would load `Scene` without waiting for the test.
void Managers::LoadScene::OnStart() {
  LogTracer::start();
  // The name is copied into the callback, which therefore does not need this behaviour to be
  // alive.
  ContentUpdater::TestVersion([next = Scene](bool) { Scenes().Load(next); }, false);
}

void UI::LoadScene::OnClick() { Scenes().Load(SceneNames::Game); }

void UI::LoadScene::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields.Action("OnClick", this, &LoadScene::OnClick);
}

}  // namespace ember

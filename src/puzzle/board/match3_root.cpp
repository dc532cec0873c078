/*
 * Binds a puzzle object to its scene's hub and forwards the service accessors to it. There are two
 * ways to bind: `OnCreate` goes through the main camera, `OnBuilt` searches the object's own
 * scene, and both leave a hub alone that is already there. The waits and the shop popup need no
 * hub.
 */
#include "puzzle/board/match3_root.h"

#include "economy/shop/shop.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/runtime_data_grabber.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

void Match3Root::UpdateRunTimeData() {
  // Keeps a hub that was assigned earlier, such as the one `Content::MakeAsleep` sets on pooled
  // copies.
  if (RunTimeData) return;
  const OrthoCamera* camera = OrthoCamera::Main();
  RuntimeDataGrabber* grabber = camera ? camera->GetNode().Get<RuntimeDataGrabber>() : nullptr;
  // Without a camera or grabber the hub just stays empty, and a later call can still bind it.
  if (grabber) RunTimeData = grabber->GrabRunTimeData();
}

SessionInfo* Match3Root::Current() const { return RunTimeData ? RunTimeData->Current() : nullptr; }

ember::RunTimeData& Match3Root::Hub() const { return *RunTimeData; }

// Two handles are followed here, the hub and then the service stored in it, so both have to be
// filled before the call.
ember::SlotManager& Match3Root::SlotManager() const { return *Hub().SlotManager; }
ember::Content& Match3Root::Content() const { return *Hub().Content; }
ember::FieldAssistant& Match3Root::FieldAssistant() const { return *Hub().FieldAssistant; }
ember::Info& Match3Root::Info() const { return *Hub().Info; }
ember::LevelAssistant& Match3Root::LevelAssistant() const { return *Hub().LevelAssistant; }
ember::SessionAssistant& Match3Root::SessionAssistant() const { return *Hub().SessionAssistant; }
ember::GameCamera& Match3Root::GameCamera() const { return *Hub().GameCamera; }
ember::BoosterAssistant& Match3Root::BoosterAssistant() const { return *Hub().BoosterAssistant; }
ember::EffectManager& Match3Root::EffectManager() const { return *Hub().EffectManager; }
ember::ControlAssistant& Match3Root::ControlAssistant() const { return *Hub().ControlAssistant; }
ember::Feedback& Match3Root::Feedback() const { return *Hub().Feedback; }
ember::TutorialManager& Match3Root::TutorialManager() const { return *Hub().TutorialManager; }
ember::CoinsAssistant& Match3Root::CoinsAssistant() const { return *Hub().CoinsAssistant; }

// Reads the handle with `Get` instead of `Hub()`, so a missing hub gives null. `Content::Register`
// relies on this to skip the registry.
ember::RuntimeContentManager* Match3Root::RuntimeContentManager() const {
  ember::RunTimeData* hub = RunTimeData.Get();
  return hub ? hub->RuntimeContentManager.get() : nullptr;
}

Routine Match3Root::WaitForSecondsAsFixedFrames(float seconds) { co_await Seconds{seconds}; }

// `callback` is taken by value so that it lives in the routine's frame until the wait ends.
Routine Match3Root::WaitFixedTime(float time, std::function<void()> callback) {
  co_await WaitForSecondsAsFixedFrames(time);
  if (callback) callback();
}

void Match3Root::OpenShopPopup() { Contexts::sharedInstance().FindOrCreatePopup<Shop>().SetOpen(true); }

void Match3Root::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("RunTimeData", RunTimeData);
}

void Match3Root::OnCreate() { UpdateRunTimeData(); }

void Match3Root::OnBuilt() {
  if (!RunTimeData) {
    // A node outside a scene leaves the hub empty.
    const Scene* scene = GetNode().GetScene();
    if (scene) RunTimeData = scene->FindFirst<ember::RunTimeData>(Among::All);
  }
  // Runs whether or not a hub was found, so an override cannot count on one.
  OnAdditionalValidate();
}

}  // namespace ember

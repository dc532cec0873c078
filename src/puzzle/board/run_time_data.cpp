/*
 * Wires up the puzzle scene's hub: it creates the two managers that the hub owns, finds the
 * assistants that were not named, and sweeps gravity lockers only while there are some. Several
 * members bear the name of their type, so inside the class the type has to be written with
 * `ember::`.
 */
#include "puzzle/board/run_time_data.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/m3_controller.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/pipeline/feedback.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "puzzle/ui/effects/effect_manager.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/layout/game_camera.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"
#include "ui/sound/music_player.h"

namespace ember {

RunTimeData::RunTimeData()
    : SlotManager(std::make_unique<ember::SlotManager>()),
      RuntimeContentManager(std::make_unique<ember::RuntimeContentManager>()) {
  // Wakes the hub when the first locker arrives, undoing the sleep that `OnUpdate` enters. The
  // callback may hold `this` because the hub owns the manager that keeps it.
  RuntimeContentManager->OnFirstGravityLocker([this] { SetWantsPhase(TickPhase::Update, true); });
}

// Defined here because the header only forward-declares the owned managers, and `unique_ptr` needs
// the complete types to delete them.
RunTimeData::~RunTimeData() = default;

SessionInfo* RunTimeData::Current() const {
  const ember::SessionAssistant* session = SessionAssistant.Get();
  return session ? session->CurrentSession() : nullptr;
}

void RunTimeData::RemoveLives() { M3Controller::TakeLevelLife(); }

void RunTimeData::LevelFailAnalytic(int lives) { M3Controller::ReportLostLives(lives); }

void RunTimeData::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("LevelAssistant", LevelAssistant);
  fields("FieldAssistant", FieldAssistant);
  fields("SessionAssistant", SessionAssistant);
  fields("Content", Content);
  fields("Info", Info);
  fields("GameCamera", GameCamera);
  fields("BoosterAssistant", BoosterAssistant);
  fields("EffectManager", EffectManager);
  fields("ControlAssistant", ControlAssistant);
  fields("Feedback", Feedback);
  fields("TutorialManager", TutorialManager);
  fields("CoinsAssistant", CoinsAssistant);
  fields("ReplayManager", ReplayManager);
  fields("MusicPlayerPrefab", MusicPlayerPrefab);
}

void RunTimeData::OnUpdate() {
  // A sweep that drops nothing leaves nothing for the next one.
  for (std::size_t sweep = RuntimeContentManager->GravityLockers().size(); sweep > 0; --sweep) {
    if (!RuntimeContentManager->Update()) break;
  }
  // With none left there is nothing to sweep until the next one comes.
  if (RuntimeContentManager->GravityLockers().empty()) SetWantsPhase(TickPhase::Update, false);
}

void RunTimeData::OnCreate() {
  // A music player that already exists is kept, so a later puzzle scene does not add a second one.
  if (!*MusicPlayer::SharedInstance && MusicPlayerPrefab) MusicPlayerPrefab.Instantiate();
  *SharedInstanceRef = this;
}

void RunTimeData::OnBuilt() {
  const Scene* scene = GetNode().GetScene();
  if (!scene) return;
  // A reference that is already set is left alone, so the author's choice wins over the search.
  const auto fill = [scene]<class T>(Ref<T>& reference) {
    if (!reference) reference = scene->FindFirst<T>(Among::All);
  };
  fill(Info);
  fill(LevelAssistant);
  fill(FieldAssistant);
  fill(Content);
  fill(SessionAssistant);
  fill(GameCamera);
  fill(BoosterAssistant);
  fill(EffectManager);
  fill(ControlAssistant);
  fill(Feedback);
  fill(TutorialManager);
  fill(CoinsAssistant);
}

}  // namespace ember

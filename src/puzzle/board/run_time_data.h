/// The puzzle scene's hub of services: one per scene, reached from every `Match3Root` and, from outside the puzzle
/// objects (the result bridge, the screens), as `SharedInstance()`.
///
/// It owns the slot manager and the live-content registry and refers to the scene's assistants, which the scene's
/// author names. `SharedInstance()` is the hub created last in this run; it is not cleared when its scene goes, so it
/// answers null once that hub is destroyed.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class BoosterAssistant;
class CoinsAssistant;
class Content;
class ControlAssistant;
class EffectManager;
class Feedback;
class FieldAssistant;
class GameCamera;
class Info;
class LevelAssistant;
class ReplayManager;
class RuntimeContentManager;
class SessionAssistant;
class SessionInfo;
class SlotManager;
class TutorialManager;

class RunTimeData final : public Behaviour {
 public:
  RunTimeData();
  ~RunTimeData() override;

  /// The live hub created last, or null.
  static RunTimeData* SharedInstance() { return SharedInstanceRef->Get(); }

  const std::unique_ptr<ember::SlotManager> SlotManager;
  const std::unique_ptr<ember::RuntimeContentManager> RuntimeContentManager;

  Ref<ember::LevelAssistant> LevelAssistant;
  Ref<ember::FieldAssistant> FieldAssistant;
  Ref<ember::SessionAssistant> SessionAssistant;
  Ref<ember::Content> Content;
  Ref<ember::Info> Info;
  Ref<ember::GameCamera> GameCamera;
  Ref<ember::BoosterAssistant> BoosterAssistant;
  Ref<ember::EffectManager> EffectManager;
  Ref<ember::ControlAssistant> ControlAssistant;
  Ref<ember::Feedback> Feedback;
  Ref<ember::TutorialManager> TutorialManager;
  Ref<ember::CoinsAssistant> CoinsAssistant;
  Ref<ember::ReplayManager> ReplayManager;
  /// Instantiated when no music player exists yet.
  TemplateRef<> MusicPlayerPrefab;

  /// The running session, or null.
  SessionInfo* Current() const;
  /// Takes the life that a level start costs.
  void RemoveLives();
  /// Reports `lives` lives lost to a failed level.
  void LevelFailAnalytic(int lives);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  /// Sweeps the registry's stale gravity lockers. Each sweep drops one, and every puzzle object would sweep once a
  /// frame, so the hub sweeps once for each locker: all that went stale before this frame are gone after it. With no
  /// locker it sleeps until one comes.
  void OnUpdate() override;
  /// Fills each empty scene reference with the scene's single object of its type.
  void OnBuilt() override;

  static inline RunLocal<Ref<RunTimeData>> SharedInstanceRef;
};

}  // namespace ember

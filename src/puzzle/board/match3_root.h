/// The base of every puzzle object: the assistants, the cells, whatever sits on a cell, level extensions, effects and
/// the rule. It binds the scene's hub `RunTimeData` once, when it is created, and reaches every service through it.
///
/// Objects that the content pool makes get their hub from the pool before they wake, so the lookup through the main
/// camera's `RuntimeDataGrabber` only runs for objects that the scene's author placed. A bound hub is kept, across pool
/// reuse too.
///
/// The service accessors below carry the names of the services' classes, so inside a puzzle object those class names
/// are hidden: write `ember::SlotManager` for the type. They require a bound hub and throw `MissingError` without one,
/// except `RuntimeContentManager()`, which answers null.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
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
class RunTimeData;
class RuntimeContentManager;
class SessionAssistant;
class SessionInfo;
class SlotManager;
class TutorialManager;

class Match3Root : public Behaviour {
 public:
  /// The scene's hub; empty until bound.
  Ref<ember::RunTimeData> RunTimeData;

  /// Binds the hub through the main camera's grabber, when none is bound.
  void UpdateRunTimeData();

  /// The running session, or null before one starts.
  SessionInfo* Current() const;

  ember::SlotManager& SlotManager() const;
  ember::Content& Content() const;
  ember::FieldAssistant& FieldAssistant() const;
  ember::Info& Info() const;
  ember::LevelAssistant& LevelAssistant() const;
  ember::SessionAssistant& SessionAssistant() const;
  ember::GameCamera& GameCamera() const;
  ember::BoosterAssistant& BoosterAssistant() const;
  ember::EffectManager& EffectManager() const;
  ember::ControlAssistant& ControlAssistant() const;
  ember::Feedback& Feedback() const;
  ember::TutorialManager& TutorialManager() const;
  ember::CoinsAssistant& CoinsAssistant() const;
  /// Null while no hub is bound.
  ember::RuntimeContentManager* RuntimeContentManager() const;

  /// One wait of `seconds` of scaled game time: a time scale of 0 stops it, one of 2 halves it.
  static Routine WaitForSecondsAsFixedFrames(float seconds);
  /// The same wait, then `callback` once, when there is one. A routine stopped while waiting calls nothing.
  static Routine WaitFixedTime(float time, std::function<void()> callback);

  /// Finds or makes the shop popup and opens it, for the purchases that the player cannot pay.
  void OpenShopPopup();

  void Describe(Fields& fields) override;

 protected:
  /// Binds the hub. An override that replaces it (the chips, the assistants with a hub stored in the scene) says so.
  void OnCreate() override;
  /// Once the scene or template has been read: fills an empty hub with the scene's single `RunTimeData`, then runs
  /// `OnAdditionalValidate`.
  void OnBuilt() override;
  /// A check of the authored data; empty here.
  virtual void OnAdditionalValidate() {}

 private:
  ember::RunTimeData& Hub() const;
};

}  // namespace ember

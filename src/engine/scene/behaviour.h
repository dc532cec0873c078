/// What a node does. A behaviour overrides the hooks it needs, and lists what a template may set in `Describe`.
///
/// `OnCreate` runs once, when the node is first active, and `OnEnable` right after it. `OnStart` runs once, in the next
/// start phase, and before any update. Inside a phase behaviours take turns in the order of their creation. An error
/// ends only the hook that raised it.
#pragma once

#include <cstdint>
#include <functional>
#include <source_location>

#include "engine/core/event.h"
#include "engine/data/record.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"

namespace ember {

class Behaviour : public Object, public Record {
 public:
  /// Not available in the constructor.
  Node& GetNode() const;

  bool IsEnabled() const { return _isEnabled; }
  /// A disabled behaviour gets no updates, but its routines go on.
  void SetEnabled(bool isEnabled);
  /// Enabled, on an active node.
  bool IsRunning() const { return _isRunning; }

  /// Runs the routine to its first wait and then tick by tick, until it ends or the node is deactivated or destroyed.
  /// On an inactive node this logs an error and runs nothing.
  RoutineHandle StartRoutine(Routine routine, std::source_location origin = std::source_location::current());
  void StopAllRoutines();

  /// Calls back after some game time, active or not, unless the behaviour is destroyed or the handle stopped first.
  RoutineHandle CallAfter(float seconds, std::function<void()> callback,
                          std::source_location origin = std::source_location::current());

  /// Stores "enabled".
  void Describe(Fields& fields) override;

  /// Whether it has a say in what is drawn, which the drawing asks of every behaviour in each picture.
  bool IsPicturePart() const { return _isPicturePart; }

 protected:
  /// For the base of the behaviours that take part in drawing.
  void MarkAsPicturePart() { _isPicturePart = true; }

  /// Once its whole scene or template has been read, and before anything wakes: the place to fill in what the file left
  /// out. It does not run on copies, which get the stored fields.
  virtual void OnBuilt() {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a behaviour that was created. Handles to it are still good.
  virtual void OnDestroy() {}

  /// After its node was moved under another, whether the behaviour runs or not.
  virtual void OnParentChanged() {}

  virtual void OnFocus(bool /*hasFocus*/) {}
  virtual void OnPause(bool /*isPaused*/) {}
  virtual void OnQuit() {}

  /// Takes the behaviour off the turns of one phase of the tick (fixed step, update, clips or late update) while its
  /// hook there has nothing to do, and puts it back on. It keeps its place in the order.
  void SetWantsPhase(TickPhase phase, bool wants);

 private:
  friend class BehaviourLoop;
  friend class Node;
  friend class RunningRoutine;
  friend class SceneManager;
  friend class TreeBuilder;
  friend class TreeCopier;

  // The hooks of every tick. These defaults take the behaviour off the phase's list, which is why an override must not
  // and cannot call them.

  /// Once in every tick in which game time moves.
  virtual void OnFixedStep();
  virtual void OnUpdate();
  /// For clips, timelines and particles. Does not wait for `OnStart`.
  virtual void OnAnimate();
  virtual void OnLateUpdate();

  /// Runs whichever of the create, enable and disable hooks the present state asks for.
  void Refresh();
  void Finish();
  void RunHook(void (Behaviour::*hook)(), const char* hookName);
  void ReportHookError(const char* hookName) const;

  Node* _node = nullptr;
  /// The place in the order of creation; 0 until `OnCreate`.
  std::uint64_t _serial = 0;
  /// Routines that were started under an earlier value have ended.
  std::uint32_t _routineEpoch = 0;
  /// Whether a routine that lasts while it is active may have been started under the present epoch. Most behaviours
  /// never start one, and stopping those ends nothing that the scheduler would have to look for.
  bool _mayRunActiveRoutines = false;
  std::uint16_t _unusedPhases = 0;
  std::uint16_t _restingPhases = 0;
  /// The phases in whose lists a place names it, so that one that stops running leaves only those.
  std::uint16_t _listedPhases = 0;
  bool _isEnabled = true;
  bool _isRunning = false;
  bool _hasStarted = false;
  bool _isFinished = false;
  bool _isPicturePart = false;
};

}  // namespace ember

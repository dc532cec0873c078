/*
 * Drives a run: `Tick` advances the time, takes the phases in enum order through `RunPhase`, then
 * ends the tick for the scenes and reports failed file writes. The running engine is held in one
 * pointer, set by the constructor and cleared by the destructor, through which `Current` and
 * `CurrentPlatform` reach it.
 */
#include "engine/engine.h"

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/behaviour_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/widget_types.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

Engine* currentEngine = nullptr;

void RunPhase(TickPhase phase, BehaviourLoop& behaviours, RoutineScheduler& routines) {
  // When no time has passed the fixed step is left out whole, its event included.
  if (phase == TickPhase::FixedStep && GameTime::Delta() == 0) return;
  if (phase == TickPhase::Input) Guard("input", DispatchInput);
  // Input is dispatched before its phase's behaviours run; routines and layout follow theirs, and
  // the phase's event comes last.
  behaviours.Run(phase);
  if (phase == TickPhase::Routines) routines.RunTick();
  if (phase == TickPhase::Layout) Guard("layout", LayOutInterface);
  if (phase == TickPhase::EndOfFrame) routines.RunEndOfFrame();
  GameTime::During(phase).Raise();
}

}  // namespace

Engine::Engine(Platform& platform, EngineSettings settings) : _platform(platform), _settings(std::move(settings)) {
  // Throwing before the pointer is set leaves the running engine in place, because no destructor
  // runs for this one.
  if (currentEngine) throw EngineError("Another engine is still running");
  currentEngine = this;
  Random() = RandomGenerator(platform.GetDevice().RandomSeed());
}

Engine::~Engine() {
  // Behaviours hear of the quit while their scenes still exist. The pointer goes last, so
  // `Current` still answers during the teardown.
  Service<BehaviourLoop>().TellQuit();
  Scenes().DestroyEverything();
  EndRun();
  currentEngine = nullptr;
}

Engine& Engine::Current() {
  if (!currentEngine) throw MissingError("No engine is running");
  return *currentEngine;
}

void Engine::Tick() {
  GameTime::Advance();
  BehaviourLoop& behaviours = Service<BehaviourLoop>();
  RoutineScheduler& routines = Service<RoutineScheduler>();
  for (int phase = 0; phase <= static_cast<int>(TickPhase::EndOfFrame); ++phase)
    RunPhase(static_cast<TickPhase>(phase), behaviours, routines);
  // A picture may be drawn next, and must not show a new scene in a heap or the gap of a destroyed row.
  if (Scenes().EndTick()) Guard("layout", LayOutInterface);
  // Files written behind the game tell here, on the main thread, what could not be written.
  for (std::string& failure : _platform.GetFiles().TakeFailures()) {
    EngineLog::Warning("A file was not written: " + std::move(failure));
  }
}

void Engine::SetFocus(bool hasFocus) {
  if (std::exchange(_hasFocus, hasFocus) != hasFocus) Service<BehaviourLoop>().TellFocus(hasFocus);
}

void Engine::SetPaused(bool isPaused) {
  if (std::exchange(_isPaused, isPaused) != isPaused) Service<BehaviourLoop>().TellPause(isPaused);
}

Platform& CurrentPlatform() { return Engine::Current().GetPlatform(); }

}  // namespace ember

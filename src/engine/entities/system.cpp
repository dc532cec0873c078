#include "engine/entities/system.h"

#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/entities/collector.h"

namespace ember {

void System::Execute() { _idleSteps |= kExecutes; }

void System::Cleanup() { _idleSteps |= kCleansUp; }

System& SystemList::Add(std::unique_ptr<System> system) {
  Collector* trigger = system->Trigger();
  if (trigger) trigger->MarkOnGather(_turns, _turns.size(), kDue);
  // Due at first: it may have gathered before it joined.
  _turns.push_back(trigger ? kDue : kAlways);
  _knownIdle.push_back(0);
  return *_systems.emplace_back(std::move(system));
}

template <class Step>
void SystemList::RunEach(const char* phase, Step step) {
  // By position, because a step may add to the list.
  for (std::size_t position = 0; position < _systems.size(); ++position) {
    System& system = *_systems[position];
    try {
      step(system);
    } catch (...) {
      ReportCurrentError(fmt::format("{}::{}", TypeName(typeid(system)), phase));
    }
  }
}

void SystemList::Initialize() {
  RunEach("Initialize", [](System& system) { system.Initialize(); });
}

void SystemList::Execute() {
  // By position, because a step may add to the list.
  for (std::size_t position = 0; position < _systems.size(); ++position) {
    if (_turns[position] == kResting || (_knownIdle[position] & System::kExecutes) != 0) continue;
    // Anything that it gathers from here on makes it due again.
    if (_turns[position] == kDue) _turns[position] = kResting;
    System& system = *_systems[position];
    try {
      system.Execute();
    } catch (...) {
      ReportCurrentError(fmt::format("{}::Execute", TypeName(typeid(system))));
    }
    _knownIdle[position] = system._idleSteps;
  }
}

void SystemList::Cleanup() {
  for (std::size_t position = 0; position < _systems.size(); ++position) {
    if ((_knownIdle[position] & System::kCleansUp) != 0) continue;
    System& system = *_systems[position];
    try {
      system.Cleanup();
    } catch (...) {
      ReportCurrentError(fmt::format("{}::Cleanup", TypeName(typeid(system))));
    }
    _knownIdle[position] = system._idleSteps;
  }
}

void SystemList::TearDown() {
  RunEach("TearDown", [](System& system) { system.TearDown(); });
}

void SystemList::SetReacting(bool isReacting) {
  RunEach("SetReacting", [isReacting](System& system) { system.SetReacting(isReacting); });
}

}  // namespace ember

#include "engine/entities/system.h"

#include "engine/core/error.h"
#include "engine/core/type_name.h"

namespace ember {

System& SystemList::Add(std::unique_ptr<System> system) { return *_systems.emplace_back(std::move(system)); }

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
  RunEach("Execute", [](System& system) { system.Execute(); });
}

void SystemList::Cleanup() {
  RunEach("Cleanup", [](System& system) { system.Cleanup(); });
}

void SystemList::TearDown() {
  RunEach("TearDown", [](System& system) { system.TearDown(); });
}

void SystemList::SetReacting(bool isReacting) {
  RunEach("SetReacting", [isReacting](System& system) { system.SetReacting(isReacting); });
}

}  // namespace ember

#include "engine/entities/system.h"

#include <bit>
#include <cstdint>

#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/entities/collector.h"

namespace ember {

void System::Execute() { _idleSteps |= kExecutes; }

void System::Cleanup() { _idleSteps |= kCleansUp; }

namespace {

constexpr std::size_t kWordBits = 64;

std::uint64_t BitOf(std::size_t position) { return std::uint64_t{1} << (position % kWordBits); }

bool IsSet(const std::vector<std::uint64_t>& bits, std::size_t position) {
  return (bits[position / kWordBits] & BitOf(position)) != 0;
}

void Set(std::vector<std::uint64_t>& bits, std::size_t position, bool isSet) {
  std::uint64_t& word = bits[position / kWordBits];
  word = isSet ? word | BitOf(position) : word & ~BitOf(position);
}

/// The first position from `from` on that is set in both; none past the end.
std::size_t NextInBoth(const std::vector<std::uint64_t>& some, const std::vector<std::uint64_t>& others,
                       std::size_t from) {
  std::size_t word = from / kWordBits;
  if (word >= some.size()) return SIZE_MAX;
  std::uint64_t bits = some[word] & others[word] & (~std::uint64_t{0} << (from % kWordBits));
  while (bits == 0) {
    if (++word == some.size()) return SIZE_MAX;
    bits = some[word] & others[word];
  }
  return word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
}

}  // namespace

System& SystemList::Add(std::unique_ptr<System> system) {
  const std::size_t position = _systems.size();
  if (position % kWordBits == 0) {
    for (Bits* bits : {&_due, &_hasTrigger, &_executes, &_cleansUp}) bits->push_back(0);
  }
  Collector* trigger = system->Trigger();
  if (trigger) trigger->MarkOnGather(_due, position);
  // Due at first even with a trigger: it may have gathered before it joined.
  Set(_due, position, true);
  Set(_hasTrigger, position, trigger != nullptr);
  Set(_executes, position, true);
  Set(_cleansUp, position, true);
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

void SystemList::NoteIdleSteps(std::size_t position, const System& system) {
  if ((system._idleSteps & System::kExecutes) != 0) Set(_executes, position, false);
  if ((system._idleSteps & System::kCleansUp) != 0) Set(_cleansUp, position, false);
}

void SystemList::Initialize() {
  RunEach("Initialize", [](System& system) { system.Initialize(); });
}

void SystemList::Execute() {
  // The next one is looked for after each step, because a step may add to the list or make a later system due.
  for (std::size_t position = NextInBoth(_due, _executes, 0); position < _systems.size();
       position = NextInBoth(_due, _executes, position + 1)) {
    // Anything that it gathers from here on makes it due again.
    if (IsSet(_hasTrigger, position)) Set(_due, position, false);
    System& system = *_systems[position];
    try {
      system.Execute();
    } catch (...) {
      ReportCurrentError(fmt::format("{}::Execute", TypeName(typeid(system))));
    }
    NoteIdleSteps(position, system);
  }
}

void SystemList::Cleanup() {
  for (std::size_t position = NextInBoth(_cleansUp, _cleansUp, 0); position < _systems.size();
       position = NextInBoth(_cleansUp, _cleansUp, position + 1)) {
    System& system = *_systems[position];
    try {
      system.Cleanup();
    } catch (...) {
      ReportCurrentError(fmt::format("{}::Cleanup", TypeName(typeid(system))));
    }
    NoteIdleSteps(position, system);
  }
}

void SystemList::TearDown() {
  RunEach("TearDown", [](System& system) { system.TearDown(); });
}

void SystemList::SetReacting(bool isReacting) {
  RunEach("SetReacting", [isReacting](System& system) { system.SetReacting(isReacting); });
}

}  // namespace ember

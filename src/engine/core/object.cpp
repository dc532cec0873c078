/*
 * Registers each object in a table of slots while it is alive, and ends its dependents when it
 * expires. Constructing an object occupies a slot, and expiring vacates it, whether that happens
 * in the destructor or earlier through a subclass. Vacated slots form a free list threaded through
 * the table itself. `Object::Find` reads the table through `detail::objectSlots`, which therefore
 * has to follow the vector whenever it grows.
 */
#include "engine/core/object.h"

#include <utility>

#include "engine/core/error.h"
#include "engine/core/ref.h"

namespace ember {
namespace {

class SlotTable final {
 public:
  ObjectId Occupy(Object* object) {
    if (_firstFree == kNoSlot) Grow();
    const std::uint32_t index = _firstFree;
    _firstFree = _slots[index].nextFree;
    _slots[index].object = object;
    return {index, _slots[index].generation};
  }

  // An object at index 3 with generation 1 leaves the slot at generation 2, so `Find` gives null
  // for the old id even after a new object moves in. The slot vacated last is the first to be
  // reused.
  void Vacate(std::uint32_t index) {
    detail::ObjectSlot& slot = _slots[index];
    slot.object = nullptr;
    // A slot whose generations have run out is retired rather than mistaken for its first tenant.
    if (++slot.generation != 0) slot.nextFree = std::exchange(_firstFree, index);
  }

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  // Called only when the free list is empty, so overwriting its head loses nothing. Adding a slot
  // may move the storage, hence the fresh pointer for `Find`.
  void Grow() {
    _firstFree = static_cast<std::uint32_t>(_slots.size());
    _slots.push_back({.nextFree = kNoSlot});
    detail::objectSlots = _slots.data();
  }

  std::vector<detail::ObjectSlot> _slots;
  std::uint32_t _firstFree = kNoSlot;
};

SlotTable& Slots() {
  // Never destroyed: handles may be tested while the process exits.
  static SlotTable& slots = *new SlotTable;
  return slots;
}

}  // namespace

Object::Object() : _id(Slots().Occupy(this)) {}

// The derived parts are already gone here, so a dependent that needs them has to be ended by an
// earlier `Expire`.
Object::~Object() { Expire(); }

void Object::AddDependent(std::shared_ptr<Dependent> dependent) {
  if (!IsAlive()) return dependent->End();
  // Sweeping on each addition keeps a long-lived object from piling up dependents that ended by
  // themselves.
  std::erase_if(_dependents, [](const auto& known) { return known->HasEnded(); });
  _dependents.push_back(std::move(dependent));
}

void Object::Expire() {
  if (!IsAlive()) return;
  // Vacating comes first so that the object already counts as dead while its dependents end: one
  // added meanwhile is ended at once and does not join the list. The loop walks a list detached
  // from the member.
  Slots().Vacate(_id.index);
  for (const std::shared_ptr<Dependent>& dependent : std::exchange(_dependents, {})) {
    Guard("the end of a subscription", [&] { dependent->End(); });
  }
}

void detail::ThrowAbsent(const char* signature, bool wasSet) {
  // The signature ends in "T = ember::Slot]".
  std::string_view type = signature;
  type.remove_suffix(1);
  type.remove_prefix(type.find_last_of(": ") + 1);
  throw MissingError(fmt::format("The {} that was asked for {}", type, wasSet ? "has been destroyed" : "is not set"));
}

}  // namespace ember

/*
 * Takes each write or removal through one order. The context's index comes first, then the old box
 * is retired, the held bit changes, the groups review the entity, and its own event is raised
 * last. Destroying runs that removal for each component still held.
 */
#include "engine/entities/entity.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/error.h"
#include "engine/entities/context.h"

namespace ember {

void detail::ThrowNoSuchRecord() { throw MissingError("The change carries no record of that type"); }

AnyEntity::AnyEntity() = default;
AnyEntity::~AnyEntity() = default;

std::string AnyEntity::ToString() const {
  std::vector<std::string> parts;
  for (int index = 0; index < _layout->ComponentCount(); ++index) {
    if (!Has(index)) continue;
    // A flag is held without a box, so its component name stands in for the text.
    const std::string text = _boxes[index] ? _boxes[index]->Text() : std::string();
    parts.push_back(text.empty() ? _layout->componentNames[index] : text);
  }
  if (!IsAlive()) parts.emplace_back("destroyed");
  return fmt::format("{} entity {} ({})", _layout->name, _serial, fmt::join(parts, ", "));
}

void AnyEntity::Destroy() {
  if (_isDying) return;
  // Set before the event, so a listener that calls Destroy again returns at once and nothing can
  // be added from here on.
  _isDying = true;
  destroying.Raise();
  for (int index = 0; index < _layout->ComponentCount(); ++index) {
    if (Has(index)) Take(index);
  }
  // Moves the context's owning pointer to its retired list, which keeps this object alive for the
  // call below.
  _context->Retire(*this);
  Expire();
}

void AnyEntity::PutFlag(int index, bool isSet) {
  if (isSet == Has(index)) return;
  if (!isSet) return Take(index);
  RequireWritable(index);
  Store(index, nullptr);
}

void AnyEntity::Take(int index) {
  if (!Has(index)) ThrowLacks(index);
  const ComponentChange change(index, _boxes[index].get(), nullptr);
  // Must come before the held bit is cleared: the index drops the entity's key only while Has is
  // still true.
  _context->UpdateIndices(*this, index, nullptr);
  _context->Retire(index, std::move(_boxes[index]));
  _held.reset(index);
  _context->UpdateGroups(*this, change, false);
  componentRemoved.Raise(change);
}

detail::AnyRecordBox& AnyEntity::BoxAt(int index) const {
  if (!Has(index)) ThrowLacks(index);
  return *_boxes[index];
}

AnyEntity::OwnedRecord AnyEntity::Prepare(int index, Write write) {
  RequireWritable(index);
  if (write == Write::Add && Has(index)) {
    throw EngineError(fmt::format("{} already has {}", ToString(), _layout->componentNames[index]));
  }
  return _context->TakeSpare(index);
}

void AnyEntity::RequireWritable(int index) const {
  if (_isDying) {
    throw MissingError(fmt::format("{} is gone and cannot take {}", ToString(), _layout->componentNames[index]));
  }
}

void AnyEntity::Store(int index, OwnedRecord box) {
  // First, because a doubled key must leave the entity as it was.
  _context->UpdateIndices(*this, index, box.get());

  // Read before the bit is set, or a first write would pass for a replacement.
  const bool isReplacement = Has(index);
  const ComponentChange change(index, _boxes[index].get(), box.get());
  _context->Retire(index, std::exchange(_boxes[index], std::move(box)));
  _held.set(index);
  _context->UpdateGroups(*this, change, isReplacement);
  (isReplacement ? componentReplaced : componentAdded).Raise(change);
}

void AnyEntity::ThrowLacks(int index) const {
  throw MissingError(fmt::format("{} has no {}", ToString(), _layout->componentNames[index]));
}

}  // namespace ember

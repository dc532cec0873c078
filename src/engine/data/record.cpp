/*
 * Finds registered types by stored name or by a record's dynamic type. Both ways lead to the same
 * entry: `_byType` points into `_byName`, whose map nodes stay put as more are added.
 */
#include "engine/data/record.h"

#include "engine/core/error.h"

namespace ember {

std::unique_ptr<Record> TypeRegistry::Make(std::string_view name) const {
  const auto entry = _byName.find(name);
  return entry == _byName.end() ? nullptr : entry->second();
}

std::unique_ptr<Record> TypeRegistry::MakeLike(const Record& model) const { return EntryOf(model).second(); }

const std::string& TypeRegistry::NameOf(const Record& record) const { return EntryOf(record).first; }

void TypeRegistry::Insert(std::string name, std::type_index type, Factory factory) {
  const auto [entry, isNew] = _byName.emplace(std::move(name), factory);
  if (!isNew) throw EngineError(fmt::format("The type name \"{}\" is registered twice", entry->first));
  // A type added under a second name keeps its first entry here, so `NameOf` gives the first name
  // while `Make` accepts both.
  _byType.emplace(type, &*entry);
}

const TypeRegistry::Entries::value_type& TypeRegistry::EntryOf(const Record& record) const {
  const auto entry = _byType.find(typeid(record));
  if (entry == _byType.end()) throw MissingError(fmt::format("{} is not registered", TypeName(typeid(record))));
  return *entry->second;
}

}  // namespace ember

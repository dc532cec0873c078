/// The base of the types that data can name, and the registry that makes them by that name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.h"

namespace ember {

class Fields;

/// Only types that are chosen by data (a behaviour, an asset, an action with a "$type") need this base. A plain struct
/// just has a `Describe` of its own.
class Record {
 public:
  virtual ~Record() = default;

  /// Lists the stored fields. An override calls its base first.
  virtual void Describe(Fields& /*fields*/) {}
  /// Before the fields are written or copied, and after they were read or copied into.
  virtual void BeforeWrite() {}
  virtual void AfterRead() {}
};

/// Reached as `Service<TypeRegistry>()`. Each folder fills it in one function: `types.Add<UiImage, UiButton>();`
class TypeRegistry final {
 public:
  template <class... Types>
  void Add() {
    (AddAs<Types>(TypeName<Types>()), ...);
  }

  /// For a type whose stored name is not its class's.
  template <class T>
  void AddAs(std::string name) {
    Insert(std::move(name), typeid(T), []() -> std::unique_ptr<Record> { return std::make_unique<T>(); });
  }

  /// Null for an unknown name.
  std::unique_ptr<Record> Make(std::string_view name) const;
  /// A new record of the same type as `model`, which must be registered.
  std::unique_ptr<Record> MakeLike(const Record& model) const;
  /// The name under which `record`'s type is registered; throws when it is not.
  const std::string& NameOf(const Record& record) const;

 private:
  using Factory = std::unique_ptr<Record> (*)();
  using Entries = std::map<std::string, Factory, std::less<>>;

  void Insert(std::string name, std::type_index type, Factory factory);
  const Entries::value_type& EntryOf(const Record& record) const;

  Entries _byName;
  std::unordered_map<std::type_index, const Entries::value_type*> _byType;
};

}  // namespace ember

/// A type lists its stored fields once, and that list serves loading, saving, copying and animating:
///
///     void Chest::Describe(Fields& fields) {
///       Behaviour::Describe(fields);
///       fields("Coins", Coins);
///       fields("_lid", _lid);
///       fields.Action("Open", this, &Chest::Open);
///     }
///
/// The list must be the same for every instance. A field that data leaves out keeps its value. A type may also have
/// `BeforeWrite()` and `AfterRead()`. What can be a field is decided by `FieldType`, in field_types.h.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/data/json.h"
#include "engine/data/reader.h"
#include "engine/data/record.h"

namespace ember {

class Object;

/// While a tree is copied: the copy of each of its nodes and behaviours, by the original.
using Counterparts = std::unordered_map<const Object*, Object*>;

/// Specialise it to make a type storable:
///
///     static void Read(T& value, const Json& json, Reader& reader);  // throws DataError; the reader adds the place
///     static Json Write(const T& value);                             // optional for what is only ever authored
///     static void Copy(const T& from, T& to, const Counterparts&);   // optional; assignment by default
template <class T>
struct FieldType;

template <class T>
void ReadValue(T& value, const Json& json, Reader& reader) {
  FieldType<T>::Read(value, json, reader);
}

namespace detail {
[[noreturn]] void ThrowUnwritable(const std::type_info& type);
}  // namespace detail

template <class T>
Json WriteValue(const T& value) {
  if constexpr (requires { FieldType<T>::Write(value); }) {
    return FieldType<T>::Write(value);
  } else {
    detail::ThrowUnwritable(typeid(T));
  }
}

template <class T>
void CopyValue(const T& from, T& to, const Counterparts& counterparts) {
  if constexpr (requires { FieldType<T>::Copy(from, to, counterparts); }) {
    FieldType<T>::Copy(from, to, counterparts);
  } else {
    to = from;
  }
}

/// One field of one instance, whatever its type.
class Field final {
 public:
  template <class T>
  static Field Of(T& value) {
    return Field(&value, kOperations<T>);
  }

  /// As `Of`, and what is read must also pass `Check::Verify` when the data is checked.
  template <class Check, class T>
  static Field Checked(T& value) {
    return Field(&value, kCheckedOperations<T, Check>);
  }

  void Read(const Json& json, Reader& reader) const { _operations->read(_value, json, reader); }
  Json Write() const { return _operations->write(_value); }
  void CopyFrom(const Field& original, const Counterparts& counterparts) const;

  /// The value, or null when the field has another type.
  template <class T>
  T* As() const {
    return *_operations->type == typeid(T) ? static_cast<T*>(_value) : nullptr;
  }

  /// The numbers of a float, a vector or a colour; empty for any other type.
  std::span<float> Floats() const;

 private:
  struct Operations {
    const std::type_info* type;
    void (*read)(void*, const Json&, Reader&);
    Json (*write)(const void*);
    void (*copy)(const void*, void*, const Counterparts&);
  };

  template <class T>
  static constexpr Operations kOperations{
      &typeid(T),
      [](void* value, const Json& json, Reader& reader) { ReadValue(*static_cast<T*>(value), json, reader); },
      [](const void* value) { return WriteValue(*static_cast<const T*>(value)); },
      [](const void* from, void* to, const Counterparts& counterparts) {
        CopyValue(*static_cast<const T*>(from), *static_cast<T*>(to), counterparts);
      }};

  template <class T, class Check>
  static constexpr Operations kCheckedOperations{
      &typeid(T),
      [](void* value, const Json& json, Reader& reader) {
        ReadValue(*static_cast<T*>(value), json, reader);
        reader.CheckLater([read = *static_cast<T*>(value)] { Check::Verify(read); });
      },
      kOperations<T>.write, kOperations<T>.copy};

  Field(void* value, const Operations& operations) : _value(value), _operations(&operations) {}

  void* _value;
  const Operations* _operations;
};

/// An operation that data can call by name, with one argument or null.
using NamedAction = std::function<void(const Json& argument)>;

/// What `Describe` is handed. Names must be literals.
class Fields final {
 public:
  struct Entry {
    std::string_view name;
    Field field;
  };

  /// The stored fields of `described`, in order.
  template <class T>
  static std::vector<Entry> Of(T& described) {
    Fields fields;
    described.Describe(fields);
    return std::move(fields._entries);
  }

  static std::optional<Field> FindField(Record& record, std::string_view name);
  /// Empty when the record has no action of that name. Good for as long as the record lives.
  static NamedAction FindAction(Record& record, std::string_view name);

  template <class T>
  void operator()(std::string_view name, T& value) {
    Insert(name, Field::Of(value));
  }

  /// For a plain value that names something, such as an id. `Check::Verify(value)` throws when it names nothing.
  template <class T, class Check>
  void operator()(std::string_view name, T& value, Check) {
    Insert(name, Field::Checked<Check>(value));
  }

  /// Lets a button, a clip event or a timeline signal call a member function.
  template <class Self, class Class, class Result>
  void Action(std::string_view name, Self* self, Result (Class::*method)()) {
    if (name == _wantedAction) _action = [self, method](const Json&) { (self->*method)(); };
  }

  template <class Self, class Class, class Result, class Parameter>
  void Action(std::string_view name, Self* self, Result (Class::*method)(Parameter)) {
    if (name != _wantedAction) return;
    _action = [self, method, name](const Json& json) {
      std::remove_cvref_t<Parameter> argument{};
      Reader reader(std::string(name), Strictness::Strict);
      reader.Within("argument", json, [&] { ReadValue(argument, json, reader); });
      (self->*method)(std::move(argument));
    };
  }

 private:
  Fields() = default;

  void Insert(std::string_view name, Field field);

  std::vector<Entry> _entries;
  std::string_view _wantedAction;
  NamedAction _action;
};

/// The three uses of a list of fields. Keys that begin with "$" are not fields.
void ReadFields(std::span<const Fields::Entry> fields, const Json& json, Reader& reader);
Json WriteFields(std::span<const Fields::Entry> fields);
void CopyFields(std::span<const Fields::Entry> from, std::span<const Fields::Entry> to,
                const Counterparts& counterparts);

}  // namespace ember
